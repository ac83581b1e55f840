#!/busybox sh
# The first process of the PPPoE concentrator. eth0 is the subscriber's line and eth1 leads to the
# servers. `serve pap` or `serve chap` on the serial port starts the service, or starts it anew.

/busybox mkdir -p /bin /dev /proc /run /var/run /var/log /etc/ppp
/busybox --install -s /bin
export PATH=/bin:/usr/sbin

mount -t devtmpfs dev /dev
mkdir /dev/pts
mount -t devpts pts /dev/pts
mount -t proc proc /proc
for module in e1000 slhc ppp_generic ppp_async; do insmod /$module.ko; done

syslogd -O /dev/ttyS0
touch /etc/ppp/options
echo 1 >/proc/sys/net/ipv6/conf/all/disable_ipv6
echo 1 >/proc/sys/net/ipv4/ip_forward
ip link set eth0 up
ip link set eth1 up
ip address add 192.0.2.2/24 dev eth1
while ip link show | grep -q NO-CARRIER; do usleep 50000; done
echo "concentrator: idle"

server=
while read -r _ authentication; do
  printf '%s\n' "require-$authentication" "ms-dns 192.0.2.1" >/etc/ppp/pppoe-server-options
  if [ -z "$server" ]; then
    pppoe-server -F -I eth0 -S BIOS -L 198.51.100.1 -R 198.51.100.10 &
    server=$!
    until grep -q 8863 /proc/net/packet; do usleep 50000; done
  fi
  echo "concentrator: serving $authentication"
done
