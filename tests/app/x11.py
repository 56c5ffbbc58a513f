"""The few X calls the window tests make, straight on libX11 so that any python3 runs them."""
import ctypes
import ctypes.util

_lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")

Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class ClientMessage(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", Window),
        ("message_type", Atom),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class Event(ctypes.Union):
    _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]


class Attributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
        ("root", Window), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p),
    ]


class Image(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
    ]


_lib.XOpenDisplay.restype = ctypes.c_void_p
_lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_lib.XInternAtom.restype = Atom
_lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_lib.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
_lib.XFlush.argtypes = [ctypes.c_void_p]
_lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
_lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Attributes)]
_lib.XGetImage.restype = ctypes.POINTER(Image)
_lib.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                           ctypes.c_ulong, ctypes.c_int]
_lib.XFree.argtypes = [ctypes.c_void_p]

_Z_PIXMAP = 2
_ALL_PLANES = 0xFFFFFFFF


class Display:
    def __init__(self):
        self.handle = _lib.XOpenDisplay(None)
        if not self.handle:
            raise SystemExit("cannot open the X display")

    def close(self):
        _lib.XCloseDisplay(self.handle)

    def ask_to_close(self, window):
        """What a window manager's close button sends: WM_DELETE_WINDOW."""
        event = Event()
        event.client.type = 33  # ClientMessage
        event.client.window = window
        event.client.message_type = _lib.XInternAtom(self.handle, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = _lib.XInternAtom(self.handle, b"WM_DELETE_WINDOW", 0)
        _lib.XSendEvent(self.handle, window, 0, 0, ctypes.byref(event))
        _lib.XFlush(self.handle)

    def size(self, window):
        attributes = Attributes()
        if not _lib.XGetWindowAttributes(self.handle, window, ctypes.byref(attributes)):
            raise SystemExit(f"no window {window}")
        return attributes.width, attributes.height

    def pixels(self, window):
        """The window's picture as (width, height, RGB bytes), top row first."""
        width, height = self.size(window)
        image = _lib.XGetImage(self.handle, window, 0, 0, width, height, _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise SystemExit(f"cannot read the picture of window {window}")
        shown = image.contents
        if shown.bits_per_pixel != 32 or shown.byte_order != 0:
            raise SystemExit("only 32-bit pixels, least significant byte first, can be read")
        stride = shown.bytes_per_line
        raw = ctypes.string_at(shown.data, stride * height)
        _lib.XFree(shown.data)
        _lib.XFree(image)
        rgb = bytearray(width * height * 3)
        for row in range(height):
            line = raw[row * stride:row * stride + width * 4]
            # 32-bit pixels of a 24-bit visual, least significant byte first: blue, green, red, pad.
            rgb[row * width * 3:(row + 1) * width * 3:3] = line[2::4]
            rgb[row * width * 3 + 1:(row + 1) * width * 3:3] = line[1::4]
            rgb[row * width * 3 + 2:(row + 1) * width * 3:3] = line[0::4]
        return width, height, bytes(rgb)
