#!/usr/bin/python3
"""Checks .xlsx files against the ECMA-376 schemas in schemas/ and the rules beside them that make
a spreadsheet program repair a file: every XML part well-formed and valid, sheet names within the
format's rules, and every sheet a chart or defined name refers to present.

  check_schemas.py FILE.xlsx...

Validates with lxml when it is installed (Debian: python3-lxml), else with xmllint
(libxml2-utils); with neither it exits 77, which the test suite counts as skipped.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
SCHEMA = os.path.join(HERE, "schemas", "_all.xsd")
S = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
MC = "http://schemas.openxmlformats.org/markup-compatibility/2006"
SKIP = 77

try:
    from lxml import etree
except ImportError:
    etree = None


def xml_parts(zf):
    return [n for n in zf.namelist() if n.endswith(".xml") or n.endswith(".rels")]


# A known gap in the schemas: sml.xsd types <t> as a simple type, so xml:space is not declared on
# it, yet spreadsheet programs write <t xml:space="preserve"> to keep blanks at either end. It is
# taken off before validating, as the reference validator does unless asked to be strict.
PRESERVED_T = b'<t xml:space="preserve">'


def tolerated(data):
    return data.replace(PRESERVED_T, b"<t>")


def validate_lxml(path, zf, schema):
    problems = []
    for name in xml_parts(zf):
        try:
            doc = etree.fromstring(tolerated(zf.read(name)))
        except etree.XMLSyntaxError as e:
            problems.append("%s: %s: not well-formed: %s" % (path, name, e))
            continue
        if not schema.validate(doc):
            for err in schema.error_log:
                problems.append("%s: %s:%d: %s" % (path, name, err.line, err.message))
    return problems


def validate_xmllint(path, zf):
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        files = []
        for i, name in enumerate(xml_parts(zf)):
            f = os.path.join(tmp, "%03d-%s" % (i, name.replace("/", "_")))
            with open(f, "wb") as out:
                out.write(tolerated(zf.read(name)))
            files.append((f, name))
        run = subprocess.run(["xmllint", "--noout", "--schema", SCHEMA] + [f for f, _ in files],
                             capture_output=True, text=True)
        for line in run.stderr.splitlines():
            # The schemas' own notes about imports already satisfied are not about the file.
            if "Schemas parser warning" in line or line.endswith(" validates"):
                continue
            for f, name in files:
                line = line.replace(f, name)
            problems.append("%s: %s" % (path, line))
        if run.returncode not in (0, 3, 4) and not problems:
            problems.append("%s: xmllint ended with status %d" % (path, run.returncode))
    return problems


def utf16_length(text):
    return sum(2 if ord(c) > 0xFFFF else 1 for c in text)


def unquoted_sheet(reference):
    """The sheet named before the '!' of a reference such as 'Site''s A'!$A$1 or Summary!$A$1."""
    m = re.match(r"^=?'((?:[^']|'')*)'!", reference)
    if m:
        return m.group(1).replace("''", "'")
    m = re.match(r"^=?([^'!]+)!", reference)
    return m.group(1) if m else None


def areas(reference):
    """The areas of a reference: one, or each of "(Summary!$A$8:$A$9,Summary!$A$12:$A$13)"."""
    if not (reference.startswith("(") and reference.endswith(")")):
        return [reference]
    parts, current, quoted = [], "", False
    for ch in reference[1:-1]:
        if ch == "'":
            quoted = not quoted  # a doubled quote inside a name toggles twice
        if ch == "," and not quoted:
            parts.append(current)
            current = ""
        else:
            current += ch
    return parts + [current]


def excel_rules(path, zf):
    problems = []
    names = set(zf.namelist())
    if any(MC.encode() in zf.read(n) for n in xml_parts(zf)):
        problems.append("%s: markup compatibility is used, which this check does not handle" % path)
    wb = ET.fromstring(zf.read("xl/workbook.xml"))
    sheets = [s.get("name") or "" for s in wb.iter(S + "sheet")]
    seen = set()
    for name in sheets:
        if (not name or utf16_length(name) > 31 or re.search(r"[\[\]:*?/\\]", name)
                or name.startswith("'") or name.endswith("'") or name.lower() == "history"):
            problems.append("%s: sheet name %r breaks the format's rules" % (path, name))
        if name.lower() in seen:
            problems.append("%s: sheet name %r is there twice ignoring case" % (path, name))
        seen.add(name.lower())
    references = [(d.get("name"), d.text or "") for d in wb.iter(S + "definedName")]
    for part in sorted(n for n in names if n.startswith("xl/charts/chart")):
        for f in ET.fromstring(zf.read(part)).iter("{http://schemas.openxmlformats.org/drawingml/2006/chart}f"):
            references.append((part, f.text or ""))
    references = [(where, area) for where, text in references for area in areas(text)]
    for where, text in references:
        sheet = unquoted_sheet(text)
        if sheet is None:
            problems.append("%s: %s refers to no sheet: %r" % (path, where, text))
        elif sheet not in sheets:
            problems.append("%s: %s refers to a sheet that is not there: %r" % (path, where, text))
    return problems


def main(files):
    if not files:
        print("usage: check_schemas.py FILE.xlsx...", file=sys.stderr)
        return 2
    schema = None
    if etree is not None:
        schema = etree.XMLSchema(etree.parse(SCHEMA))
    elif shutil.which("xmllint") is None:
        print("check_schemas: skipped: neither the Python module lxml (python3-lxml) nor xmllint "
              "(libxml2-utils) is installed", file=sys.stderr)
        return SKIP
    problems = []
    for path in files:
        with zipfile.ZipFile(path) as zf:
            problems += validate_lxml(path, zf, schema) if schema else validate_xmllint(path, zf)
            try:
                problems += excel_rules(path, zf)
            except ET.ParseError as e:
                problems.append("%s: the workbook part cannot be read: %s" % (path, e))
    for p in problems:
        print(p, file=sys.stderr)
    print("check_schemas: %d workbooks, %d problems (%s)" %
          (len(files), len(problems), "lxml" if schema else "xmllint"), file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
