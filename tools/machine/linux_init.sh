#!/busybox sh
# The first process of the demonstration Linux: a shell on the screen and one on the serial port.

/busybox mkdir -p /bin /dev /proc /sys /tmp
/busybox --install -s /bin
export PATH=/bin PS1='linux# '

mount -t devtmpfs dev /dev
mount -t proc proc /proc
mount -t sysfs sys /sys
insmod /efivarfs.ko
mount -t efivarfs efivars /sys/firmware/efi/efivars

serve() {
  echo "Linux $(uname -r) is running. Type 'reboot -f' or 'poweroff -f' to leave." >"$1"
  while true; do
    setsid -c sh <"$1" >"$1" 2>&1
  done
}

serve /dev/tty1 &
serve /dev/ttyS0
