#!/usr/bin/env python3
"""Asks an X window to close, as a window manager's close button does: WM_DELETE_WINDOW."""
import sys

import x11

display = x11.Display()
display.ask_to_close(int(sys.argv[1]))
display.close()
