#include "lbx/ui/ImageDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/FileError.h"
#include "base/FileReads.h"
#include "lbx/Bitmap.h"
#include "lbx/FormatErrors.h"
#include "lbx/GifStructure.h"

namespace vh::ui {
namespace {

// Picture files are a few megabytes; the pixel limit stops a huge one first.
constexpr std::uintmax_t kMaxPictureFileSize = 256u << 20;

// Qt's picture readers report damage they read past (a JPEG that ends early) only
// as a warning of their logging category, and return a picture all the same:
// caught while the reader runs, such a warning refuses the picture.
class DecoderWarnings {
 public:
  DecoderWarnings() {
    first_.clear();
    previous_ = qInstallMessageHandler(&DecoderWarnings::Handle);
  }
  ~DecoderWarnings() { qInstallMessageHandler(previous_); }
  DecoderWarnings(const DecoderWarnings&) = delete;
  DecoderWarnings& operator=(const DecoderWarnings&) = delete;

  // The first warning of a picture reader, empty when there was none.
  const std::string& first() const { return first_; }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool reader = context.category != nullptr && std::strncmp(context.category, "qt.gui.imageio", 14) == 0;
    if (reader && (type == QtWarningMsg || type == QtCriticalMsg)) {
      if (first_.empty()) first_ = message.toStdString();
      return;
    }
    if (previous_ != nullptr) previous_(type, context, message);
  }

  static inline QtMessageHandler previous_ = nullptr;
  static inline std::string first_;
};

}  // namespace

RgbImage DecodeImageFile(const std::filesystem::path& path) {
  const auto bytes = ReadFileBytes(path, kMaxPictureFileSize);
  if (bytes.size() >= kBitmapType.size() && std::equal(kBitmapType.begin(), kBitmapType.end(), bytes.begin())) {
    // Qt's bitmap reader leaves rows that are not in the file as they were in memory.
    try {
      CheckBitmapIsWhole(bytes);
    } catch (const BitmapError& error) {
      throw FileError(path, std::string("is damaged: ") + error.what());
    }
  }
  if (IsGif(bytes)) {
    // Qt's GIF reader shows the part of a picture that a file cut short holds, and says nothing.
    try {
      static_cast<void>(GifPictureEnd(bytes));
    } catch (const PictureError& error) {
      throw FileError(path, std::string("is damaged: ") + error.what());
    }
  }
  QByteArray data =
      QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  if (const auto size = reader.size();
      size.isValid() && std::int64_t{size.width()} * std::int64_t{size.height()} > kMaxImportPixels) {
    throw FileError(path, "is a picture of " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                              " pixels, larger than the importer takes (at most " +
                              std::to_string(kMaxImportPixels / 1'000'000) + " million pixels)");
  }
  QImage decoded;
  {
    DecoderWarnings warnings;
    decoded = reader.read();
    if (!warnings.first().empty()) throw FileError(path, "is damaged: " + warnings.first());
  }
  if (decoded.isNull()) throw FileError(path, "cannot be read as a picture: " + reader.errorString().toStdString());
  // Transparent parts are shown over the game's black.
  QImage opaque(decoded.size(), QImage::Format_RGB888);
  opaque.fill(Qt::black);
  {
    QPainter painter(&opaque);
    painter.drawImage(0, 0, decoded);
  }
  RgbImage image(opaque.width(), opaque.height());
  for (int y = 0; y < opaque.height(); ++y) {
    const auto* line = opaque.constScanLine(y);
    std::copy_n(line, 3 * static_cast<std::size_t>(opaque.width()), image.at(0, y));
  }
  return image;
}

}  // namespace vh::ui
