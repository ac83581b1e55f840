# The UEFI images and the reference board's flash image.
