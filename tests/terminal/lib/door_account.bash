# The door's own account for the tests of runs started as root, sourced by them (not a
# test itself): an account with a group of its own and one more, a group it is not in,
# and files only root may touch. The script ends with 77 (skipped) unless it runs as root
# with useradd. door_cleanup removes the account and its groups again.
[ "$(id -u)" = 0 ] || { echo "SKIP: not root (the run as root and the door's account need it)"; exit 77; }
PATH=$PATH:/usr/sbin:/sbin
command -v useradd >/dev/null || { echo "SKIP: no useradd (apt-get install passwd)"; exit 77; }
getent group nogroup >/dev/null || { echo "SKIP: no group nogroup"; exit 77; }

door=bdoor$$ extra=bdx$$ foreign=bfg$$
# What root's nights keep for an account without a home lies in /var/lib/bingo/ACCOUNT: a
# script adds each account of its own to state_entries, and they go with the door's.
state_entries=()
door_cleanup() {
  local entry
  for entry in "$door" "${state_entries[@]}"; do rm -rf -- "/var/lib/bingo/$entry"; done
  rmdir /var/lib/bingo 2>/dev/null
  userdel "$door" >/dev/null 2>&1
  groupdel "$door" >/dev/null 2>&1
  groupdel "$extra" >/dev/null 2>&1
  groupdel "$foreign" >/dev/null 2>&1
}
groupadd "$extra" && groupadd "$foreign" && useradd -M -U -G "$extra" -s /usr/sbin/nologin "$door" ||
  { door_cleanup; echo "FAIL: the door's account could not be made"; exit 1; }
uid=$(id -u "$door") gid=$(id -g "$door")
door_groups=$(id -G "$door" | tr ' ' '\n' | sort -n | tr '\n' ' ')

# make_secrets DIR NAME...: a directory of root's alone holding a file of each name, 0600.
make_secrets() {
  secret_dir=$1
  shift
  mkdir -m 700 "$secret_dir"
  local f
  for f in "$@"; do printf 'root only %s\n' "$f" > "$secret_dir/$f"; done
  chmod 600 "$secret_dir"/*
}
# Everything about the root-only files that a write, a rename or a chmod would change.
secrets() { (cd "$secret_dir" && stat -c '%n %s %Y %Z %U %G %a' -- * && md5sum -- *); }

# ids_line FIELD FILE: the Uid, Gid or Groups line of a copy of /proc/PID/status, its
# numbers separated by one blank; groups_line FILE: the groups sorted, as door_groups.
ids_line() { sed -n "s/^$1:[[:space:]]*//p" "$2" | tr -s ' \t' ' ' | sed 's/ $//'; }
groups_line() { ids_line Groups "$1" | tr ' ' '\n' | grep . | sort -n | tr '\n' ' '; }
