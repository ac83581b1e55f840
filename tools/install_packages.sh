#!/bin/sh
# Installs those of tools/packages.txt, and of the packages named as arguments, that are missing.
set -eu

if ! command -v dpkg-query >/dev/null; then
  echo "This build needs Debian 12; a container or a virtual machine will do." >&2
  exit 1
fi

wanted="$(sed 's/#.*//' "$(dirname "$0")/packages.txt") $*"
# shellcheck disable=SC2086
installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' $wanted 2>/dev/null || true)
missing=
for package in $wanted; do
  echo "$installed" | grep -qxF "installed $package" || missing="$missing $package"
done
[ -n "$missing" ] || exit 0

echo "Installing missing packages:$missing"
as_root=
[ "$(id -u)" -eq 0 ] || as_root=sudo
$as_root apt-get update -qq || echo "Some package lists could not be updated; going on." >&2

# The tests run their own servers. Debian would also start the new ones, now and at every boot.
policy=/usr/sbin/policy-rc.d
if [ ! -e $policy ]; then
  trap '$as_root rm -f $policy' EXIT
  printf '#!/bin/sh\nexit 101\n' | $as_root install -m 755 /dev/stdin $policy
fi
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
case "$missing " in
*" nginx "*) $as_root update-rc.d nginx disable ;;
esac
