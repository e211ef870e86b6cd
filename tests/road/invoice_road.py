#!/usr/bin/env python3
"""The road of one invoice, driven on the built program as a person drives it: on an X server of its own
(Xvfb), with real key presses and clicks (xdotool), on a copy of the shipped data.

Entrar, Facturas, Nuevo; F4 and the first product of the inventory list; a quantity too long for its cell
(the error box, closed with Enter); a good quantity; Guardar. Then the program must still run and
factura.txt, items.txt and inventario.txt must hold what was typed.

Usage: invoice_road.py <built program> <shipped data folder>
Exit status 0 when the road is walked and the files are right; 77 (skipped) when Xvfb or xdotool is missing.
"""
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

TIMEOUT = 20  # seconds any one window may take to appear or go


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    raise SystemExit(1)


class Display:
    """An Xvfb server on a free display number, with xdotool against it."""

    def __init__(self):
        # Xvfb picks a free display itself and writes its number to the pipe once it listens: no race with other
        # servers starting at the same moment, and no trust in lock files a killed server left behind.
        readable, writable = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(writable), "-screen", "0", "1024x768x24",
                                        "-nolisten", "tcp"], pass_fds=(writable,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(writable)
        announced = b""
        while select.select([readable], [], [], 20)[0]:
            chunk = os.read(readable, 16)
            if not chunk:
                break
            announced += chunk
            if announced.endswith(b"\n"):
                break
        os.close(readable)
        if not announced.strip().isdigit():
            self.server.kill()
            fail("no X server could be started")
        self.number = int(announced)
        self.env = dict(os.environ, DISPLAY=f":{self.number}", QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8",
                        LANG="C.UTF-8")
        self.env.pop("QT_QPA_PLATFORMTHEME", None)
        # A screen reader bus or a session's settings are not wanted here.
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.wait_for(lambda: self.run("getmouselocation", check=False) is not None, "the X server")

    def screenshot(self, path):
        if shutil.which("import"):
            subprocess.run(["import", "-window", "root", path], env=self.env, capture_output=True)

    def close(self):
        self.server.terminate()  # a server stopped so removes its lock file
        try:
            self.server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()

    def run(self, *args, check=True):
        done = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if done.returncode != 0:
            if check:
                fail("xdotool " + " ".join(args) + ": " + done.stderr.strip())
            return None
        return done.stdout.strip()

    def wait_for(self, condition, what):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.1)
        fail("waited in vain for " + what)

    def windows(self, title):
        found = self.run("search", "--onlyvisible", "--name", title, check=False)
        return found.split() if found else []

    def window(self, title):
        """Waits until a window whose title matches the pattern is shown, focuses it and returns its id."""
        window = self.wait_for(lambda: (self.windows(title) or [None])[-1], f'the window "{title}"')
        self.run("windowfocus", "--sync", window)
        time.sleep(0.3)  # lets the window take the focus it gives its first control
        return window

    def gone(self, title):
        self.wait_for(lambda: not self.windows(title), f'the window "{title}" to close')

    def keys(self, *keys):
        for key in keys:
            self.run("key", "--delay", "60", key)
            time.sleep(0.1)

    def type(self, text):
        self.run("type", "--delay", "80", text)
        time.sleep(0.2)

    def click(self, window, x, y):
        self.run("mousemove", "--window", window, str(x), str(y), "click", "1")
        time.sleep(0.3)


def read_table(path):
    """The records of a data file as dictionaries of their fields (trimmed), from its header line."""
    with open(path, "rb") as stream:
        lines = stream.read().decode("latin-1").splitlines()
    fields = []
    column = 0
    for token in lines[0].split()[1:]:
        name, kind = token.rsplit("-", 1)
        width = int(kind[1:])
        fields.append((name, column, width))
        column += width
    return [{name: line[start:start + width].strip() for name, start, width in fields} for line in lines[1:] if line]


def check_files(folder, before_invoices, product_code, stock_before):
    invoices = read_table(os.path.join(folder, "factura.txt"))
    if len(invoices) != len(before_invoices) + 1:
        fail(f"factura.txt holds {len(invoices)} invoices, {len(before_invoices) + 1} expected")
    number = f"{max(int(i['NRO_FACT']) for i in before_invoices) + 1:08d}"
    saved = invoices[-1]
    if saved["NRO_FACT"] != number:
        fail(f"the new invoice is {saved['NRO_FACT']!r}, {number!r} expected")
    lines = [line for line in read_table(os.path.join(folder, "items.txt")) if line["NRO_FACT"] == number]
    if len(lines) != 1:
        fail(f"items.txt holds {len(lines)} lines of invoice {number}, 1 expected")
    if lines[0]["ITEM"] != product_code or float(lines[0]["CANTIDAD"]) != 3.0:
        fail(f"the line is {lines[0]}, 3 of {product_code} expected")
    products = {p["CODIGO"]: p for p in read_table(os.path.join(folder, "inventario.txt"))}
    stock_after = float(products[product_code]["CANT_ALM"])
    if abs(stock_after - (stock_before - 3)) > 0.001:
        fail(f"the stock of {product_code} is {stock_after}, {stock_before - 3} expected")
    print(f"invoice {number}: 3 x {product_code}, stock {stock_before} -> {stock_after}")


def first_sellable_product(folder):
    """The inventory list opens with its first row chosen: the road picks it, so it must sell without a question."""
    products = read_table(os.path.join(folder, "inventario.txt"))
    first = products[0]
    if float(first["CANT_ALM"]) < 10 or first["AVISAR_F_E"] not in ("", "0"):
        fail(f"the shipped first product {first['CODIGO']} cannot be picked without a question")
    return first["CODIGO"], float(first["CANT_ALM"])


def walk(program, data):
    with tempfile.TemporaryDirectory(prefix="zeltrav-road-") as folder:
        shutil.copytree(data, folder, dirs_exist_ok=True)
        shutil.copy2(program, os.path.join(folder, "zeltrav"))
        invoices_before = read_table(os.path.join(folder, "factura.txt"))
        product, stock_before = first_sellable_product(folder)

        x = Display()
        process = subprocess.Popen([os.path.join(folder, "zeltrav")], cwd=folder, env=x.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            x.window("^ZELTRAV")
            x.keys("space")  # Entrar has the focus
            x.window("^Men.* Principal$")
            x.keys("space")  # Facturas has the focus
            x.window("^Facturas$")
            x.keys("alt+n")  # Nuevo
            editor = x.window("^Nuevo$")
            x.keys("F4")
            inventory = x.window("^Inventario$")
            x.click(inventory, 100, 62)  # a product of the list, which takes the focus
            x.keys("Home", "Return")  # the first product, picked
            x.gone("^Inventario$")
            x.window("^Nuevo$")
            # The quantity cell of the first line: the grid stands at (4, 194), its title row above the lines.
            x.click(editor, 4 + 115 + 200 + 55, 194 + 30)
            x.type("1000000")
            x.keys("Return")
            x.window("^Error$")
            x.keys("Return")
            x.gone("^Error$")
            if process.poll() is not None:
                fail("the program ended when the error box closed")
            x.window("^Nuevo$")
            x.click(editor, 4 + 115 + 200 + 55, 194 + 30)
            x.type("3")
            x.keys("Return")
            x.keys("alt+g")  # Guardar
            x.gone("^Nuevo$")
            x.window("^Facturas$")
            if process.poll() is not None:
                fail("the program ended after the save")
            check_files(folder, invoices_before, product, stock_before)
        except SystemExit:
            # ZELTRAV_ROAD_SHOT names a picture of the screen as the road failed (ImageMagick's import).
            if os.environ.get("ZELTRAV_ROAD_SHOT"):
                x.screenshot(os.environ["ZELTRAV_ROAD_SHOT"])
            raise
        finally:
            if process.poll() is None:
                process.kill()
            errors = process.communicate()[1].decode(errors="replace")
            x.close()
            if sys.exc_info()[0] is not None and (errors or process.returncode not in (0, -9)):
                # What the program said, when the road failed: a window that never came may be a program that ended.
                print(f"the program's status {process.returncode}, its standard error:\n{errors}", file=sys.stderr)
        if process.returncode not in (0, -9):
            fail(f"the program ended with status {process.returncode}:\n{errors}")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    if not shutil.which("Xvfb") or not shutil.which("xdotool"):
        print("Xvfb or xdotool is not installed: skipped")
        return 77
    walk(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    print("the road of one invoice: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
