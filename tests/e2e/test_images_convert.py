"""The converter through the real binary: BMP to JPEG and JPEG to BMP, read back by ImageMagick and djpeg."""
import os
import shutil
import subprocess
import tempfile

from harness import SOURCE_DIR, image_size, main, run, screenshot, wait_for
from test_images_sizes import answer_dialogs

CONVERTER = "Image file converter"


def each_way_makes_a_file_other_tools_read(app):
    # A dot in the folder's name does not count: only the output's own name is looked at.
    work = tempfile.mkdtemp(prefix="tintmill.convert_")
    source = os.path.join(work, "photo.bmp")
    # ImageMagick's own BMP writer, as a user's file would come.
    run("convert", "-size", "64x48", "gradient:orange-navy", "-type", "TrueColor", source)

    app.click_tab("Images")
    app.click("File convert")
    app.wait_window(CONVERTER)
    # The output is typed without an extension: the save dialog adds its default.
    answer_dialogs(app, lambda: app.click("BMP to JPEG", window=CONVERTER), source, os.path.join(work, "photo"))
    jpeg = os.path.join(work, "photo.jpg")
    wait_for(lambda: os.path.exists(jpeg), 10, "the JPEG file")
    assert image_size(jpeg) == (64, 48)
    djpeg = subprocess.run(["djpeg", "-bmp", jpeg], capture_output=True)
    assert djpeg.returncode == 0 and djpeg.stdout[:2] == b"BM", djpeg.stderr

    bmp = os.path.join(work, "back.bmp")
    answer_dialogs(app, lambda: app.click("JPEG to BMP", window=CONVERTER),
                   os.path.join(SOURCE_DIR, "tests", "fixtures", "images", "jpeg-progressive.jpg"), bmp)
    wait_for(lambda: os.path.exists(bmp), 10, "the BMP file")
    assert image_size(bmp) == (48, 32)
    app.click("Quit", window=CONVERTER)
    assert app.wait_exit() == 0
    shutil.rmtree(work)


def a_jpeg_cut_short_is_written_and_its_warning_told(app):
    work = tempfile.mkdtemp(prefix="tintmill.convert_")
    cut = os.path.join(SOURCE_DIR, "tests", "fixtures", "images", "jpeg-cut-progressive.jpg")
    bmp = os.path.join(work, "cut.bmp")
    app.click_tab("Images")
    app.click("File convert")
    app.wait_window(CONVERTER)
    answer_dialogs(app, lambda: app.click("JPEG to BMP", window=CONVERTER), cut, bmp)
    # The message box is captioned with the input and says the warning.
    caption = cut
    app.wait_window(caption)
    wait_for(lambda: app.controls(name="JPEG warning #120: Premature end of JPEG file"), 10, "the warning")
    if os.environ.get("TINTMILL_E2E_SHOTS"):
        screenshot(os.path.join(os.environ["TINTMILL_E2E_SHOTS"], "convert-warning.png"))
    app.click("OK", window=caption)
    app.wait_no_window(caption)
    assert image_size(bmp) == (48, 32)
    app.click("Quit", window=CONVERTER)
    assert app.wait_exit() == 0
    shutil.rmtree(work)


if __name__ == "__main__":
    main([each_way_makes_a_file_other_tools_read, a_jpeg_cut_short_is_written_and_its_warning_told])
