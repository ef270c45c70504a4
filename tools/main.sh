#!/usr/bin/env bash
# The main job on a fresh machine: install what the build needs, build the plug-in, install
# the bundle into ~/.vst3 and render a short built-in test signal through it; then cross-build the
# 64-bit Windows module beside it. The installed library is stripped; the build's own copy keeps
# its symbol table for debugging.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
bash tools/build.sh

build_dir="${SINEWHORL_BUILD_DIR:-build}"
bundle="$build_dir/Sinewhorl_artefacts/Release/VST3/Sinewhorl.vst3"
installed_library="$HOME/.vst3/Sinewhorl.vst3/Contents/x86_64-linux/Sinewhorl.so"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Sinewhorl.vst3"
cp -r "$bundle" "$HOME/.vst3/"
strip --strip-unneeded "$installed_library"
echo "Installed $HOME/.vst3/Sinewhorl.vst3 (library stripped to $(stat -c %s "$installed_library") bytes)"

"$build_dir/host/sinewhorl-host" info "$HOME/.vst3/Sinewhorl.vst3"
"$build_dir/host/sinewhorl-host" render "$HOME/.vst3/Sinewhorl.vst3" \
  --signal sweep --seconds 2 --rate 48000 --block 512 --out "$build_dir/sinewhorl-demo.wav"

bash tools/build-windows.sh
echo "Windows module: $build_dir/windows/Sinewhorl_artefacts/Release/VST3/Sinewhorl.vst3 (copy it into a Windows host's VST3 folder)"
