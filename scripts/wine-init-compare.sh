#!/usr/bin/env bash
# Checks that corvexctl.exe init under Wine writes the same files as the Linux corvexctl init,
# byte for byte apart from the data folder's own path where a file stores it. The Windows folder
# has a non-ASCII name, so the wide command line and the UTF-16 file names are checked as well.
#   scripts/wine-init-compare.sh [LINUX_BUILD] [WINDOWS_BUILD]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux_build=${1:-$root/build/default}
windows_build=${2:-$root/build/mingw-x86_64}
source "$root/scripts/wine-env.sh"
wine_require_built "$linux_build/corvexctl" "$windows_build/corvexctl.exe"
wine_prepare "$windows_build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
linux_folder="$work/linux"
windows_name='corvex-init-数据'
windows_folder="$WINEPREFIX/drive_c/$windows_name"
rm -rf "$windows_folder"
"$linux_build/corvexctl" init "$linux_folder" >/dev/null
(cd "$windows_build" && wine ./corvexctl.exe init "C:\\$windows_name") >/dev/null
python3 - "$linux_folder" "$windows_folder" "C:\\$windows_name" <<'PY'
import pathlib, re, sys

linux, windows, windows_path = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]

def neutral(data, folder):
    # A stored path is the folder, then names joined by the platform's separator: the folder
    # becomes a placeholder and the separators after it '/'. UTF-16 files start with their BOM.
    encoding = "utf-16" if data.startswith(b"\xff\xfe") else "latin-1"
    text = data.decode(encoding)
    pattern = re.escape(folder) + r"[^\r\n=]*"
    return re.sub(pattern, lambda m: "<DATA FOLDER>" + m.group(0)[len(folder):].replace("\\", "/"),
                  text)

linux_files = sorted(p.relative_to(linux) for p in linux.rglob("*") if p.is_file())
windows_files = sorted(p.relative_to(windows) for p in windows.rglob("*") if p.is_file())
if linux_files != windows_files:
    sys.exit(f"different files:\n  Linux   {linux_files}\n  Windows {windows_files}")
identical = with_paths = 0
for name in linux_files:
    a, b = (linux / name).read_bytes(), (windows / name).read_bytes()
    if a == b:
        identical += 1
    elif neutral(a, str(linux)) == neutral(b, windows_path):
        with_paths += 1
    else:
        sys.exit(f"{name} differs beyond the stored folder path")
print(f"wine-init-compare: {identical} files byte-identical, {with_paths} identical apart from "
      f"the stored folder path, of {len(linux_files)}")
PY
rm -rf "$windows_folder"
