#!/bin/sh
# Installs the Debian packages the build and the outside programs need,
# only those that are missing. Uses sudo when not run as root.
set -e
PKGS="cmake make g++ pkg-config libgtest-dev libgmock-dev googletest libkdtree++-dev coinor-cbc coinor-libclp-dev coinor-libcbc-dev perl python3 gnuplot-nox time klayout parallel clang-format clang-tidy clang libclang-rt-dev"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
echo "installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
