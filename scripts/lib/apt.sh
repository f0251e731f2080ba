# shellcheck shell=bash
# Sourced by the scripts that install Debian packages: apt-get as root (through
# sudo when not run as root), without questions.

# apt_get ARGUMENTS...: apt-get with the arguments, waiting for another apt to finish.
apt_get() {
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@"
}

# install_missing_packages PACKAGE...: installs those of the packages that are not
# installed yet; changes nothing when all are.
install_missing_packages() {
  local package missing=()
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  apt_get update
  apt_get install --no-install-recommends "${missing[@]}"
}
