"""The reference machine on QEMU: its command line, disks, NVRAM and remote control."""
