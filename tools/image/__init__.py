"""Firmware files, firmware volumes and the flash image (UEFI PI, volume 3)."""
