/*
 * Feeds EncodeAnsi a table of UTF-8 texts and expects either their Windows-1252 bytes or an empty
 * optional for a text it must refuse.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/Ansi.h"

namespace vh {
namespace {

struct Encoding {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  std::string utf8;
  std::optional<std::string> ansi;  // none: refused
};

class EncodeAnsiTest : public testing::TestWithParam<Encoding> {};

TEST_P(EncodeAnsiTest, GivesTheWindows1252BytesOrNothing) { EXPECT_EQ(EncodeAnsi(GetParam().utf8), GetParam().ansi); }

// The overlong cases carry ordinary characters in too many bytes: C1 81 would decode to 0x41, the
// letter A, if the length were not checked. ED A0 80 stands for U+D800, and F4 90 80 80 for
// U+110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeAnsiTest,
    testing::Values(Encoding{"Ascii", "Zorg 7", "Zorg 7"}, Encoding{"LatinOne", "\xC3\xA9", "\xE9"},
                    Encoding{"Euro", "\xE2\x82\xAC", "\x80"}, Encoding{"UndefinedByteAsControl", "\xC2\x81", "\x81"},
                    Encoding{"NoWindows1252Code", "\xE2\x86\x92", std::nullopt},
                    // Invalid UTF-8: an overlong form would pass for another character.
                    Encoding{"OverlongZero", std::string("\xC0\x80", 2), std::nullopt},
                    Encoding{"OverlongLetter", "\xC1\x81", std::nullopt},
                    Encoding{"OverlongThreeBytes", "\xE0\x81\x81", std::nullopt},
                    Encoding{"OverlongFourBytes", "\xF0\x80\x81\x81", std::nullopt},
                    Encoding{"Surrogate", "\xED\xA0\x80", std::nullopt},
                    Encoding{"PastTheLastCodePoint", "\xF4\x90\x80\x80", std::nullopt},
                    Encoding{"CutShort", "\xC3", std::nullopt}, Encoding{"LoneContinuation", "\xA9", std::nullopt}),
    [](const testing::TestParamInfo<Encoding>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vh
