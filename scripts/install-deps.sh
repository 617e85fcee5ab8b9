#!/bin/bash
# Installs the Debian packages the project needs to build, test and play; only what is
# missing, with one `apt-get update` when anything is.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libpng-dev libjpeg-dev
  libcairo2-dev libjsoncpp-dev libcurl4-openssl-dev libsqlite3-dev libtinyxml2-dev
  # the game server's second store, and the throwaway cluster its tests and load test start
  libpq-dev postgresql postgresql-client sqlite3
  libfontconfig-dev libmp3lame-dev fonts-wqy-microhei
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # zorb-server: HTTP, password hashing, MD5 (OpenSSL's libcrypto)
  libcpp-httplib-dev libsodium-dev libssl-dev
  xvfb xauth sox python3
  # the style checks, and jni/ compiled against a JDK's jni.h and the GLES2 headers
  clang-format clang-tidy openjdk-17-jdk-headless libgles-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    SUDO=(sudo)
  else
    echo "install-deps: missing packages and not root (run as root or install sudo)" >&2
    exit 1
  fi
fi
"${SUDO[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
