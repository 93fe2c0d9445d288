#!/usr/bin/env python3
"""A Windows program carries its icon, its version and its manifest as resources.

Reads the PE file's resource directory itself, so that it checks what Windows will read.
Usage: windows_resources_check.py PROGRAM.exe VERSION
"""
import re
import struct
import sys
import xml.etree.ElementTree as ET

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"


def resources(image):
    """{type: {name: bytes}} of the first language of each resource."""
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        sys.exit("not a PE file")
    sections, optional_size = struct.unpack_from("<H12xH", image, pe + 6)
    optional = pe + 24
    if struct.unpack_from("<H", image, optional)[0] != 0x20B:
        sys.exit("not a 64-bit program")
    rva, size = struct.unpack_from("<II", image, optional + 112 + 2 * 8)  # the resource directory
    if not size:
        return {}
    table = optional + optional_size
    for i in range(sections):
        _, vsize, vaddr, _, raw = struct.unpack_from("<8sIIII", image, table + 40 * i)
        if vaddr <= rva < vaddr + vsize:
            base = raw + rva - vaddr
            break
    else:
        sys.exit("the resource directory is in no section")

    def at(rva_):
        return raw + rva_ - vaddr

    def entries(offset):
        named, ids = struct.unpack_from("<12xHH", image, base + offset)
        for i in range(named + ids):
            ident, target = struct.unpack_from("<II", image, base + offset + 16 + 8 * i)
            if ident & 0x80000000:  # a name: its length, then UTF-16
                at_name = base + (ident & 0x7FFFFFFF)
                length = struct.unpack_from("<H", image, at_name)[0]
                ident = image[at_name + 2:at_name + 2 + 2 * length].decode("utf-16-le")
            yield ident, target

    found = {}
    for kind, to_names in entries(0):
        for name, to_languages in entries(to_names & 0x7FFFFFFF):
            _, leaf = next(entries(to_languages & 0x7FFFFFFF))
            data_rva, data_size = struct.unpack_from("<II", image, base + leaf)
            found.setdefault(kind, {})[name] = image[at(data_rva):at(data_rva) + data_size]
    return found


def main():
    program, version = sys.argv[1], sys.argv[2]
    with open(program, "rb") as f:
        found = resources(f.read())
    faults = []

    icons = found.get(RT_GROUP_ICON, {})
    if list(icons) != ["IDI_ICON1"]:  # the name Qt gives its windows' icon
        faults.append(f"icon groups {list(icons)}, not ['IDI_ICON1']")
    else:
        group = next(iter(icons.values()))
        count = struct.unpack_from("<H", group, 4)[0]
        widths = sorted(group[6 + 14 * i] or 256 for i in range(count))
        if widths != [16, 24, 32, 48, 64, 128, 256]:
            faults.append(f"icon sizes {widths}")
        if len(found.get(RT_ICON, {})) != count:
            faults.append("an icon of the group is missing")

    info = found.get(RT_VERSION, {}).get(1, b"")
    fixed = info.find(struct.pack("<I", 0xFEEF04BD))
    if fixed < 0:
        faults.append("no version resource")
    else:
        ms, ls = struct.unpack_from("<II", info, fixed + 8)
        shown = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}"
        if shown != version or ls & 0xFFFF:
            faults.append(f"file version {shown}.{ls & 0xFFFF}, not {version}.0")
        for key in ("ProductVersion", "FileVersion"):
            # The key, its end, padding to four bytes, the value.
            text = re.escape(f"{key}\0".encode("utf-16-le")) + b"(?:\0\0)?" + re.escape(
                f"{version}\0".encode("utf-16-le"))
            if not re.search(text, info):
                faults.append(f"{key} is not {version}")

    manifest = found.get(RT_MANIFEST, {}).get(1)
    if manifest is None:
        faults.append("no manifest (resource 1)")
    else:
        root = ET.fromstring(manifest)
        level = root.find(f".//{ASM_V3}requestedExecutionLevel")
        if level is None or level.get("level") != "asInvoker":
            faults.append("not run asInvoker")
        settings = {el.tag.split("}")[1]: (el.text or "").strip()
                    for el in root.iter() if el.tag.endswith(("dpiAwareness", "activeCodePage",
                                                               "longPathAware"))}
        wanted = {"dpiAwareness": "PerMonitorV2", "activeCodePage": "UTF-8", "longPathAware": "true"}
        for key, value in wanted.items():
            if settings.get(key) != value:
                faults.append(f"manifest {key} is {settings.get(key)!r}, not {value!r}")

    for fault in faults:
        print(f"{program}: {fault}")
    if not faults:
        print(f"{program}: icon, version {version} and manifest present")
    sys.exit(1 if faults else 0)


main()
