"""The packer of the reference board's flash image."""

from pathlib import Path

from image.files import FileType
from image.flash import OVMF_CODE, FlashImage


def is_tpm_module(title):
    return bool(title) and ("Tcg" in title or "Tpm" in title)


def test_the_tpm_stack_goes_and_the_other_pei_files_stay_where_they_run():
    flash = FlashImage(Path(OVMF_CODE).read_bytes())
    before = bytes(flash.pei)
    files = flash.pei.files
    kept = [bytes(f) for f in files if f.kind != FileType.PAD and not is_tpm_module(f.title)]
    assert len(kept) < len(files)

    flash.strip_tpm()
    repacked = FlashImage(bytes(flash))
    after = bytes(repacked.pei)
    assert len(after) == len(before)
    assert [after.find(f) for f in kept] == [before.find(f) for f in kept]
    titles = [f.title for f in repacked.pei.files + repacked.dxe.files]
    assert not any(map(is_tpm_module, titles))
    assert {"PlatformPei", "DxeIpl", "VariableRuntimeDxe"} <= set(titles)
