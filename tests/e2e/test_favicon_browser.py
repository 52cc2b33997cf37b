"""The favicon set in a real browser: a page with the <head> lines `tintmill favicon` printed, served
from the set's folder over a local port, gets the 32 pixel icon out of favicon.ico and the SVG
icon (its dark variant on a dark page), and parses the manifest, whose icons load at their sizes."""
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading

from browser import chromium_command

BIN = os.path.abspath(os.environ.get("TINTMILL_BIN", "build/app/tintmill"))
SOURCE_DIR = os.environ.get("TINTMILL_SOURCE_DIR", os.getcwd())
FAVICON = os.path.join(SOURCE_DIR, "tests", "fixtures", "icons", "favicon")

# Once parsed, the page reads what the browser made of each file and posts it back to the server.
# Its load event waits for /hold, which the server answers only after that post, so chromium
# dumps the page and ends once the probe is done, on a busy machine too, without a time budget.
PROBE = """<script>
document.addEventListener('DOMContentLoaded', async () => {
  const out = {};
  try {
    const links = [...document.querySelectorAll('link')];
    const ico = links.find(l => l.rel === 'icon' && l.getAttribute('sizes') === '32x32');
    const bytes = new Uint8Array(await (await fetch(ico.href)).arrayBuffer());
    const view = new DataView(bytes.buffer);
    // The 32 entry alone, as an icon file of one image, so the browser has only it to decode.
    for (let i = 0; i < view.getUint16(4, true); i++) {
      const at = 6 + 16 * i;
      if (bytes[at] !== 32) continue;
      const size = view.getUint32(at + 8, true), offset = view.getUint32(at + 12, true);
      const one = new Uint8Array(22 + size);
      one.set(bytes.subarray(0, 4));
      one[4] = 1;
      one.set(bytes.subarray(at, at + 12), 6);
      new DataView(one.buffer).setUint32(18, 22, true);
      one.set(bytes.subarray(offset, offset + size), 22);
      const image = await createImageBitmap(new Blob([one], {type: 'image/x-icon'}));
      out.ico32 = image.width + 'x' + image.height;
    }
    const svg = links.find(l => l.type === 'image/svg+xml');
    const img = new Image();
    img.src = svg.href;
    await img.decode();
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = 32;
    const g = canvas.getContext('2d');
    g.drawImage(img, 0, 0, 32, 32);
    out.svg = img.naturalWidth + 'x' + img.naturalHeight;
    out.ring = Array.from(g.getImageData(4, 16, 1, 1).data).slice(0, 3);
    const link = links.find(l => l.rel === 'manifest');
    const manifest = await (await fetch(link.href)).json();
    out.name = manifest.name;
    out.icons = [];
    for (const icon of manifest.icons) {
      const i = new Image();
      i.src = new URL(icon.src, link.href);
      await i.decode();
      out.icons.push(icon.sizes + ' ' + i.naturalWidth + 'x' + i.naturalHeight);
    }
  } catch (e) {
    out.error = String(e);
  }
  await fetch('/probe', {method: 'POST', body: JSON.stringify(out)});
});
</script>"""

failures = []


def check(name, condition, detail=""):
    print(("PASS " if condition else "FAIL ") + name + ("" if condition else f": {detail}"))
    if not condition:
        failures.append(name)


class Site(http.server.SimpleHTTPRequestHandler):
    requested = []
    posted = []
    done = threading.Event()

    def do_GET(self):
        if self.path != "/hold":
            return super().do_GET()
        Site.done.wait(90)
        self.send_response(404)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def log_message(self, *args):
        Site.requested.append(self.path)

    def do_POST(self):
        Site.posted.append(json.loads(self.rfile.read(int(self.headers["Content-Length"]))))
        Site.done.set()
        self.send_response(204)
        self.end_headers()


def load(url, dark):
    profile = tempfile.mkdtemp(prefix="tintmill_chromium_")
    command = chromium_command(profile) + ["--dump-dom"]
    before = len(Site.posted)
    Site.done.clear()
    if dark:
        command.append("--blink-settings=preferredColorScheme=0")
    try:
        subprocess.run(command + [url], capture_output=True, timeout=120)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    assert len(Site.posted) == before + 1, f"the page posted nothing (dark={dark})"
    return Site.posted[-1]


def main():
    tmp = tempfile.mkdtemp(prefix="tintmill_favicon_e2e_")
    try:
        site = os.path.join(tmp, "site")
        p = subprocess.run([BIN, "favicon", os.path.join(FAVICON, "logo.svg"), site, "--dark",
                            os.path.join(FAVICON, "logo-dark.svg"), "--name", "Probe"], capture_output=True, text=True)
        assert p.returncode == 0, p.stderr
        head = "\n".join(l for l in p.stdout.splitlines() if l.startswith("<link"))
        with open(os.path.join(site, "index.html"), "w") as f:
            f.write(f"<!doctype html><html><head><title>probe</title>\n{head}\n</head><body>{PROBE}<img src='/hold' alt=''></body></html>\n")
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Site, directory=site))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
        try:
            light = load(url, dark=False)
            dark = load(url, dark=True)
        finally:
            server.shutdown()
        check("the 32 pixel icon out of favicon.ico", light.get("ico32") == "32x32", light)
        check("the SVG icon loads", light.get("svg") == "512x512", light)
        check("the light variant on a light page", max(abs(a - b) for a, b in zip(light.get("ring", [0] * 3),
                                                                                    (0x1a, 0x4f, 0x9c))) <= 8, light)
        check("the dark variant on a dark page", max(abs(a - b) for a, b in zip(dark.get("ring", [0] * 3),
                                                                                  (0x9c, 0xc4, 0xff))) <= 8, dark)
        check("the manifest parses", light.get("name") == "Probe", light)
        check("every manifest icon loads at its size", light.get("icons") == [
            "192x192 192x192", "512x512 512x512", "512x512 512x512"], light)
        check("the page asked for the set's files", {"/favicon.ico", "/icon.svg", "/site.webmanifest"} <=
              set(Site.requested), Site.requested)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print(f"{7 - len(failures)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)


main()
