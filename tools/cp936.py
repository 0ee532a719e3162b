"""CP936 (GBK) exactly as glibc's iconv sees it, through libc's iconv(3) via ctypes.

Python's own "gbk" codec is not used on purpose: the program talks to the
system's iconv, so the table must be what iconv decodes and encodes.
"""

import ctypes
import ctypes.util
import struct

_ERR = ctypes.c_size_t(-1).value


class _Iconv:
    def __init__(self, to_code, from_code):
        name = ctypes.util.find_library("c") or "libc.so.6"
        libc = ctypes.CDLL(name, use_errno=True)
        libc.iconv_open.restype = ctypes.c_void_p
        libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        libc.iconv.restype = ctypes.c_size_t
        libc.iconv.argtypes = [ctypes.c_void_p,
                               ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                               ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
        libc.iconv_close.argtypes = [ctypes.c_void_p]
        self._libc = libc
        self._cd = libc.iconv_open(to_code.encode(), from_code.encode())
        if self._cd is None or self._cd == _ERR:
            raise OSError(ctypes.get_errno(), "iconv_open(%s, %s) failed" % (to_code, from_code))
        self._out = ctypes.create_string_buffer(64)

    def convert(self, data):
        """Convert one complete input; None if iconv rejects or cannot finish it."""
        libc = self._libc
        libc.iconv(self._cd, None, None, None, None)  # reset shift state
        inbuf = ctypes.create_string_buffer(data, len(data))
        inp = ctypes.c_char_p(ctypes.addressof(inbuf))
        inleft = ctypes.c_size_t(len(data))
        outp = ctypes.c_char_p(ctypes.addressof(self._out))
        outleft = ctypes.c_size_t(len(self._out))
        if libc.iconv(self._cd, ctypes.byref(inp), ctypes.byref(inleft),
                      ctypes.byref(outp), ctypes.byref(outleft)) == _ERR:
            return None
        if inleft.value:
            return None
        if libc.iconv(self._cd, None, None, ctypes.byref(outp), ctypes.byref(outleft)) == _ERR:
            return None
        return self._out.raw[:len(self._out) - outleft.value]

    def close(self):
        if self._cd is not None:
            self._libc.iconv_close(self._cd)
            self._cd = None


class CP936:
    def __init__(self):
        self._dec = _Iconv("UTF-32LE", "CP936")
        self._enc = _Iconv("CP936", "UTF-32LE")

    def decode(self, raw):
        """Code points iconv yields for the byte string raw, or None."""
        out = self._dec.convert(raw)
        if out is None or not out:
            return None
        return list(struct.unpack("<%dI" % (len(out) // 4), out))

    def encode(self, ch):
        """CP936 bytes for the single character ch, or None if iconv cannot encode it."""
        return self._enc.convert(struct.pack("<I", ord(ch)))

    def table(self):
        """{code: code point} for every code iconv decodes to one character.

        Keys: 0x80..0xFF for single bytes above ASCII, lead<<8|trail for
        double-byte codes (lead 0x81-0xFE, trail 0x40-0xFE except 0x7F).
        """
        table = {}
        for b in range(0x80, 0x100):
            cps = self.decode(bytes([b]))
            if cps is not None and len(cps) == 1:
                table[b] = cps[0]
        for lead in range(0x81, 0xFF):
            for trail in range(0x40, 0xFF):
                if trail == 0x7F:
                    continue
                cps = self.decode(bytes([lead, trail]))
                if cps is None:
                    continue
                if len(cps) != 1:
                    raise SystemExit("CP936 %02X%02X decodes to %d code points" % (lead, trail, len(cps)))
                table[lead << 8 | trail] = cps[0]
        return table

    def close(self):
        self._dec.close()
        self._enc.close()
