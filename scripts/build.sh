#!/usr/bin/env bash
# Sourced by the other scripts (from the project's top folder): the one way this project
# configures and builds a MinGW-w64 cross build.

# vadrel_configure DIR ARCH [CMAKE ARGS...]: configures DIR for ARCH (x86_64 or i686) in
# Release; further -D settings go after, so they win over the defaults here.
vadrel_configure() {
  local dir="$1" arch="$2"
  shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-w64-$arch.cmake" "$@" >/dev/null
}

# vadrel_build TARGET...: configures build/x86_64 and builds the named targets.
vadrel_build() {
  vadrel_configure build/x86_64 x86_64
  cmake --build build/x86_64 -j "$(nproc)" --target "$@"
}
