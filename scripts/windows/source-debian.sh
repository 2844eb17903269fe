#!/usr/bin/env bash
# Fetches one Debian source package, unpacked with Debian's patches, into a folder, through apt
# lists of its own (deb-src twins of the system's repositories) so that the system's stay as
# they are. Sourced by the Windows build's steps:
#   source_debian PACKAGE VERSION FOLDER    leaves the unpacked tree below FOLDER
source_debian() {
  local paquet=$1 version=$2 dossier=$3
  local apt_dir=$dossier/.apt
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -n 's/^Types:.*\bdeb\b.*/Types: deb-src/; p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources.list"
  else
    : >"$apt_dir/sources.list"
  fi
  local apt_opts=(
    -o Dir::Etc::SourceList="$apt_dir/sources.list"
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
    -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::Cache::Archives="$apt_dir/archives"
    -o Dir::Cache::pkgcache="" -o Dir::Cache::srcpkgcache=""
    -o APT::Sandbox::User="$(id -un)"
  )
  apt-get "${apt_opts[@]}" update -qq
  (cd "$dossier" && apt-get "${apt_opts[@]}" source -qq "$paquet=$version" >/dev/null)
  rm -rf "$apt_dir"
}
