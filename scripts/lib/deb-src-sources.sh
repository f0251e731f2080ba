# shellcheck shell=bash
# Sourced by scripts/windows-qt, which fetches a Debian source package through
# the mirrors this system already uses: no host is named in the checkout, and a
# player's own mirror serves the download.

# deb_src_sources CODENAME [APT_DIR]: prints, in apt's deb822 format, a deb-src
# entry for each enabled deb entry of the apt configuration in APT_DIR (default
# /etc/apt: sources.list and sources.list.d/*.list in the one-line format,
# sources.list.d/*.sources in deb822) that serves the release CODENAME: the same
# URIs, the suites CODENAME and CODENAME-* among its suites, its components and
# its key. Other entries (a vendor's own suite) are left out.
deb_src_sources() {
  local codename=$1 apt_dir=${2:-/etc/apt} file
  {
    for file in "$apt_dir/sources.list" "$apt_dir"/sources.list.d/*.list; do
      [ -f "$file" ] && one_line_entries_as_deb822 <"$file"
    done
    for file in "$apt_dir"/sources.list.d/*.sources; do
      [ -f "$file" ] && { cat "$file"; echo; }
    done
  } | awk -v codename="$codename" '
    BEGIN { RS = ""; FS = "\n" }
    {
      delete field
      key = ""
      for (i = 1; i <= NF; i++) {
        line = $i
        if (line ~ /^#/) continue
        if (line ~ /^[ \t]/) {  # a continuation line: kept as it stands (an inline key)
          if (key != "") field[key] = field[key] "\n" line
          continue
        }
        colon = index(line, ":")
        if (colon == 0) continue
        key = tolower(substr(line, 1, colon - 1))
        value = substr(line, colon + 1)
        sub(/^[ \t]+/, "", value)
        sub(/[ \t]+$/, "", value)
        field[key] = value
      }
      if (tolower(field["enabled"]) == "no") next
      if ((" " field["types"] " ") !~ / deb /) next
      suites = ""
      n = split(field["suites"], list, /[ \t]+/)
      for (i = 1; i <= n; i++) {
        if (list[i] == codename || index(list[i], codename "-") == 1) suites = suites (suites == "" ? "" : " ") list[i]
      }
      if (suites == "" || field["uris"] == "") next
      print "Types: deb-src"
      print "URIs: " field["uris"]
      print "Suites: " suites
      print "Components: " field["components"]
      if ("signed-by" in field) print "Signed-By:" (field["signed-by"] ~ /^\n/ ? "" : " ") field["signed-by"]
      if ("trusted" in field) print "Trusted: " field["trusted"]
      print ""
    }'
}

# one_line_entries_as_deb822: the entries of a sources.list on standard input,
# "deb [OPTIONS] URI SUITE COMPONENT...", as deb822 stanzas on standard output.
one_line_entries_as_deb822() {
  awk '
    { sub(/#.*/, "") }
    NF >= 3 {
      type = $1
      options = ""
      i = 2
      if ($i ~ /^\[/) {  # [ key=value ... ], with or without spaces inside the brackets
        while (i <= NF) {
          options = options " " $i
          if ($i ~ /\]$/) break
          i++
        }
        i++
        gsub(/[\[\]]/, " ", options)
      }
      if (i + 1 > NF) next
      print "Types: " type
      print "URIs: " $i
      print "Suites: " $(i + 1)
      components = ""
      for (j = i + 2; j <= NF; j++) components = components (components == "" ? "" : " ") $j
      print "Components: " components
      n = split(options, option, /[ \t]+/)
      for (j = 1; j <= n; j++) {
        if (option[j] ~ /^signed-by=/) print "Signed-By: " substr(option[j], 11)
        if (option[j] ~ /^trusted=/) print "Trusted: " substr(option[j], 9)
      }
      print ""
    }'
}
