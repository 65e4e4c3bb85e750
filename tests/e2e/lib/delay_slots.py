#!/usr/bin/env python3
"""Checks that every delay-imported function of a PE image can be reached.

GNU ld leaves the delay-import directory entry empty, so the delay-load
descriptors are found by the DLL names they point at. Each import address slot
must hold the address of the exe's own load thunk for that very slot (the code
that calls the delay-load helper with the slot's address); a zero slot, or one
pointing anywhere else, crashes the first call.

usage: delay_slots.py EXE DLL...   (prints one line per DLL; exit 1 on a fault)
"""
import struct
import sys

IMAGE_SCN_MEM_EXECUTE = 0x20000000


class Image:
    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE image")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        self.wide = magic == 0x20B
        self.base = struct.unpack_from("<Q" if self.wide else "<I", data, optional + (24 if self.wide else 28))[0]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            name, vsize, rva, raw_size, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
            flags = struct.unpack_from("<I", data, table + 40 * i + 36)[0]
            self.sections.append((name.rstrip(b"\0").decode(), rva, max(vsize, raw_size), raw, raw_size, flags))

    def offset(self, rva):
        for _, start, size, raw, raw_size, _ in self.sections:
            if start <= rva < start + size and rva - start < raw_size:
                return raw + rva - start
        return None

    def executable(self, rva):
        return any(s <= rva < s + n and f & IMAGE_SCN_MEM_EXECUTE for _, s, n, _, _, f in self.sections)

    def dword(self, rva):
        off = self.offset(rva)
        return None if off is None else struct.unpack_from("<I", self.data, off)[0]

    def pointer(self, rva):
        off = self.offset(rva)
        if off is None:
            return None
        return struct.unpack_from("<Q" if self.wide else "<I", self.data, off)[0]

    def cstring(self, rva):
        off = self.offset(rva)
        if off is None:
            return None
        end = self.data.find(b"\0", off, off + 260)
        return self.data[off:end] if end > 0 else None

    def descriptors(self, dll):
        """Delay-load descriptors (RVA form) whose DLL name is dll."""
        wanted = dll.lower().encode()
        found = []
        for name, start, size, raw, raw_size, _ in self.sections:
            for off in range(raw, raw + raw_size - 32, 4):
                attrs, name_rva, module_rva, iat, names = struct.unpack_from("<5I", self.data, off)
                if attrs != 1 or not name_rva or not iat or not names:
                    continue
                text = self.cstring(name_rva)
                if text is not None and text.lower() == wanted:
                    found.append((iat, names))
        return found

    def thunk_target(self, rva):
        """The slot a load thunk at rva hands to the helper, or None."""
        off = self.offset(rva)
        if off is None:
            return None
        code = self.data[off:off + 8]
        if self.wide and code[:3] == b"\x48\x8d\x05":  # lea rax, [rip + disp32]
            return rva + 7 + struct.unpack_from("<i", code, 3)[0]
        if not self.wide and code[:1] == b"\xb8":  # mov eax, imm32
            return struct.unpack_from("<I", code, 1)[0] - self.base
        return None


def check(image, dll):
    descriptors = image.descriptors(dll)
    if not descriptors:
        return [f"{dll}: no delay-load descriptor"], 0
    faults, slots = [], 0
    step = 8 if image.wide else 4
    for iat, names in descriptors:
        i = 0
        while True:
            name = image.pointer(names + i * step)
            if not name:
                break
            slot_rva = iat + i * step
            value = image.pointer(slot_rva)
            label = image.cstring((name & 0xFFFFFFFF) + 2) if not name >> (63 if image.wide else 31) else b"#ordinal"
            label = (label or b"?").decode(errors="replace")
            if not value:
                faults.append(f"{dll}!{label}: slot is zero")
            else:
                thunk = value - image.base
                if not image.executable(thunk):
                    faults.append(f"{dll}!{label}: slot points outside the code ({value:#x})")
                elif image.thunk_target(thunk) != slot_rva:
                    faults.append(f"{dll}!{label}: slot does not point at its own load thunk ({value:#x})")
            slots += 1
            i += 1
    return faults, slots


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as f:
        image = Image(f.read())
    status = 0
    for dll in sys.argv[2:]:
        faults, slots = check(image, dll)
        print(f"{dll}: {slots} delay-import slots, {len(faults)} faults")
        for fault in faults:
            print("  " + fault)
        status |= bool(faults) or slots == 0
    return 1 if status else 0


if __name__ == "__main__":
    sys.exit(main())
