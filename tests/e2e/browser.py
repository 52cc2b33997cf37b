"""Debian's chromium, headless, as the browser the markup checks load pages in: a fresh profile
each time, nothing fetched from the network, and the sandbox left on unless running as root
(where chromium refuses to start with it)."""
import os
import pathlib
import re
import shutil
import subprocess
import tempfile

# Appended to a page: once every image has loaded or failed, lists each one's natural size
# ("0x0" for one that did not load) in a div the dumped DOM shows.
_PROBE = (b"<script>window.addEventListener('load',function(){var o=[];"
          b"for(var i of document.images)o.push(i.naturalWidth+'x'+i.naturalHeight);"
          b"var d=document.createElement('div');d.id='tintmill-sizes';d.textContent=o.join(',');"
          b"document.body.appendChild(d);});</script>")


def chromium_command(profile):
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    assert chromium, "chromium is not installed (deps/test-packages.txt)"
    command = [chromium, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    return command


def _probed(page, probe_name, script, div_id, flags):
    """Loads the page (a file) with the script appended, from a copy beside it so relative
    sources resolve as in the page itself, and gives the text of the div the script adds."""
    probe = os.path.join(os.path.dirname(os.path.abspath(page)), probe_name)
    with open(page, "rb") as f:
        text = f.read()
    with open(probe, "wb") as f:
        f.write(text + script)
    profile = tempfile.mkdtemp(prefix="tintmill_chromium_")
    try:
        out = subprocess.run(chromium_command(profile) + flags + ["--dump-dom", pathlib.Path(probe).as_uri()],
                             capture_output=True, timeout=90).stdout.decode("utf-8", "replace")
    finally:
        os.remove(probe)
        shutil.rmtree(profile, ignore_errors=True)
    found = re.search(f'<div id="{div_id}">([^<]*)</div>', out)
    assert found, out[-800:]
    return found.group(1)


def natural_sizes(page):
    """Loads the page and gives each image's (width, height) in order, (0, 0) for one that did not load."""
    sizes = _probed(page, ".tintmill-probe.htm", _PROBE, "tintmill-sizes", ["--virtual-time-budget=5000"])
    return [tuple(int(n) for n in s.split("x")) for s in sizes.split(",") if s]


# Appended to a page of <picture> sets: once each set's <img> has loaded, the candidate the
# browser picked (currentSrc) and that file's own pixel size, loaded on its own.
_PICKED = (b"<script>window.addEventListener('load',async function(){var o=[];"
           b"for(var i of document.querySelectorAll('picture img')){"
           b"if(!i.complete)await new Promise(function(r){i.onload=r;i.onerror=r;});"
           b"var f=new Image();await new Promise(function(r){f.onload=r;f.onerror=r;f.src=i.currentSrc;});"
           b"o.push(i.currentSrc+' '+f.naturalWidth+'x'+f.naturalHeight);}"
           b"o.push(innerWidth+' '+devicePixelRatio);"
           b"var d=document.createElement('div');d.id='tintmill-picked';d.textContent=o.join('\\n');"
           b"document.body.appendChild(d);});</script>")


def picked_candidates(page, viewport_width):
    """Loads the page in a window `viewport_width` wide and gives, for each <picture>'s img, the
    URL the browser chose and that file's (width, height) (0, 0 when it did not load), and the
    window's inner width and device pixel ratio as the browser saw them."""
    text = _probed(page, ".tintmill-picked.htm", _PICKED, "tintmill-picked",
                   [f"--window-size={viewport_width},900", "--force-device-scale-factor=1",
                    "--virtual-time-budget=10000"])
    lines = text.split("\n")
    picked = []
    for line in lines[:-1]:
        url, size = line.rsplit(" ", 1)
        picked.append((url, tuple(int(n) for n in size.split("x"))))
    inner, ratio = lines[-1].split()
    return picked, int(inner), float(ratio)
