# Debian packages the reader builds and runs with, and a helper that installs only the missing ones.

BUILD_PACKAGES=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-httpserver-dev qt6-multimedia-dev qt6-svg-dev qt6-translations-l10n
  qcoro-qt6-dev qtkeychain-qt6-dev libbenchmark-dev
  gstreamer1.0-plugins-good
  fonts-noto-core fonts-noto-cjk fonts-material-design-icons-iconfont
  libqpdf-dev libfontconfig-dev fonts-droid-fallback fonts-ukij-uyghur
  libfido2-dev
)
TEST_PACKAGES=(xvfb xauth poppler-utils clang libclang-rt-14-dev valgrind
  g++-mingw-w64-x86-64 wine wine64
  dbus-daemon gnome-keyring
  gstreamer1.0-tools)

# install_packages NAME...: installs with apt-get whatever of NAME... is not installed yet.
install_packages() {
  local missing=()
  local name
  for name in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$name")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}
