// Prints an .xlsx workbook as stable, diffable text: one line per cell with a value, then each
// sheet's layout (columns, rows, merges, page setup). Standalone on purpose: it must keep working
// while the program's own sources move, so it uses only libzip and expat.
//
// Cell lines: Sheet!A1 <TAB> value <TAB> number format [<TAB> attribute]...
// Numbers are the <v> text unchanged; strings escape \ tab newline CR; a string that would read
// as a number gets the attribute "text" so a number written as text shows up.
#include <expat.h>
#include <zip.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Element tree built by the expat callbacks below. The name and the lookups ignore namespace
// prefixes, and text collects all character data directly inside the element, including whitespace
// between children.
struct Node {
  std::string name;  // local name, any prefix dropped
  std::vector<std::pair<std::string, std::string>> attrs;
  std::vector<std::unique_ptr<Node>> kids;
  std::string text;

  // Drops everything up to the first colon: "r:id" becomes "id", and "ref" stays "ref". Because
  // Attr compares local names, Attr("id") also finds r:id, and the first match wins.
  static std::string_view Local(std::string_view n) {
    const auto colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
  }
  const std::string* Attr(std::string_view n) const {
    for (const auto& [k, v] : attrs)
      if (Local(k) == n) return &v;
    return nullptr;
  }
  std::string AttrOr(std::string_view n, std::string fallback = "") const {
    const std::string* v = Attr(n);
    return v ? *v : fallback;
  }
  // First child with that local name, or null; later duplicates are reachable only through
  // Children.
  const Node* Child(std::string_view n) const {
    for (const auto& k : kids)
      if (k->name == n) return k.get();
    return nullptr;
  }
  std::vector<const Node*> Children(std::string_view n) const {
    std::vector<const Node*> out;
    for (const auto& k : kids)
      if (k->name == n) out.push_back(k.get());
    return out;
  }
  // All <t> text below, skipping phonetic runs.
  std::string AllText() const {
    // A <t> returns its own text. Any other element returns only its children's text, so text
    // written directly inside, for example, <si> is not counted.
    if (name == "t") return text;
    std::string out;
    for (const auto& k : kids)
      if (k->name != "rPh") out += k->AllText();
    return out;
  }
};

// root owns the whole tree, and stack holds the open elements, innermost last. The raw pointers
// stay valid while ownership moves, because moving a unique_ptr does not move the Node.
struct Builder {
  std::unique_ptr<Node> root;
  std::vector<Node*> stack;
};

// attrs is a null-terminated array of name, value pairs. The first element becomes the root, and
// each later one becomes a child of the innermost open element.
void OnStart(void* data, const XML_Char* name, const XML_Char** attrs) {
  auto* b = static_cast<Builder*>(data);
  auto node = std::make_unique<Node>();
  node->name = std::string(Node::Local(name));
  for (int i = 0; attrs[i]; i += 2) node->attrs.emplace_back(attrs[i], attrs[i + 1]);
  // Taken before the move, which empties node.
  Node* raw = node.get();
  if (b->stack.empty())
    b->root = std::move(node);
  else
    b->stack.back()->kids.push_back(std::move(node));
  b->stack.push_back(raw);
}

void OnEnd(void* data, const XML_Char*) {
  static_cast<Builder*>(data)->stack.pop_back();
}

// Expat may deliver one element's text in several pieces, so each piece is appended to the
// innermost open element.
void OnText(void* data, const XML_Char* s, int len) {
  auto* b = static_cast<Builder*>(data);
  if (!b->stack.empty()) b->stack.back()->text.append(s, static_cast<size_t>(len));
}

// Exits with status 1. Because main buffers its output until the end, a failure anywhere prints
// nothing on stdout.
[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "workbook_dump: " << message << "\n";
  std::exit(1);
}

// Parses the whole part in one call marked final. The error text is taken before the parser is
// freed, because the error code comes from the parser.
std::unique_ptr<Node> ParseXml(const std::string& bytes, const std::string& part) {
  Builder b;
  XML_Parser p = XML_ParserCreate(nullptr);
  XML_SetUserData(p, &b);
  XML_SetElementHandler(p, OnStart, OnEnd);
  XML_SetCharacterDataHandler(p, OnText);
  const bool ok = XML_Parse(p, bytes.data(), static_cast<int>(bytes.size()), 1) != XML_STATUS_ERROR;
  const std::string error = ok ? "" : XML_ErrorString(XML_GetErrorCode(p));
  XML_ParserFree(p);
  if (!ok || !b.root) Fail(part + ": " + error);
  return std::move(b.root);
}

// Owns one read-only archive handle for the whole run; zip_discard closes it without writing.
// Copying is deleted so the handle is discarded only once.
class Package {
 public:
  explicit Package(const std::string& path) {
    int error = 0;
    zip_ = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!zip_) Fail("cannot open " + path + " as a zip archive");
  }
  ~Package() { zip_discard(zip_); }
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  // Returns nullopt when no entry has that name, which lets callers treat optional parts as
  // absent. It exits if the entry exists but cannot be opened or read to the uncompressed size
  // that zip_stat reports.
  std::optional<std::string> Read(const std::string& name) const {
    zip_stat_t st;
    if (zip_stat(zip_, name.c_str(), 0, &st) != 0) return std::nullopt;
    zip_file_t* f = zip_fopen(zip_, name.c_str(), 0);
    if (!f) Fail("cannot read " + name);
    std::string bytes(st.size, '\0');
    const zip_int64_t got = zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) Fail("short read of " + name);
    return bytes;
  }
  // A missing part gives null, and a malformed part exits through ParseXml.
  std::unique_ptr<Node> Xml(const std::string& name) const {
    auto bytes = Read(name);
    return bytes ? ParseXml(*bytes, name) : nullptr;
  }

 private:
  zip_t* zip_ = nullptr;
};

// A backslash is doubled so escapes stay unambiguous: a real tab prints as \t, while a backslash
// followed by t prints as \\t.
std::string Escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// True only when strtod consumes the whole string. "12" and "1e3" count, and so do " 12", "inf"
// and "0x1A", since strtod takes leading spaces and those forms. "12 " and "12a" do not count.
bool LooksNumeric(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

// Bijective base 26. For 28: (27 % 26) gives 'B', then col becomes 27 / 26 = 1, which gives 'A',
// so the result is "AB". Zero or a negative column gives "".
std::string ColumnName(int col) {  // 1-based
  std::string out;
  for (; col > 0; col = (col - 1) / 26) out.insert(out.begin(), char('A' + (col - 1) % 26));
  return out;
}

// "C12" -> {12, 3}; {0, 0} when not a reference.
std::pair<int, int> ParseRef(std::string_view ref) {
  // Only uppercase letters followed by digits are accepted, so "$A$1" and "a1" give {0, 0}. "C"
  // alone gives {0, 3}, and callers check the column part before using it.
  int col = 0, row = 0;
  size_t i = 0;
  for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i) col = col * 26 + (ref[i] - 'A' + 1);
  for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9'; ++i) row = row * 10 + (ref[i] - '0');
  return i == ref.size() ? std::pair{row, col} : std::pair{0, 0};
}

// The whole string must parse, so "" and "12x" give fallback. Leading spaces are accepted by
// strtol.
int ToInt(const std::string& s, int fallback = 0) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  return end != s.c_str() && *end == '\0' ? static_cast<int>(v) : fallback;
}

bool IsTrue(const std::string& v) {
  return v == "1" || v == "true";
}

// An element with no val counts as on, as in <b/>. val="0" or a missing element counts as off.
bool IsOn(const Node* n) {  // <b/>, <b val="1"/>, <b val="true"/>
  return n && IsTrue(n->AttrOr("val", "1"));
}

// format is a custom format code, or "builtin:N" for an id without one. extras are tags appended
// to every cell line that uses this style.
struct Style {
  std::string format;
  std::vector<std::string> extras;
};

// Output index i matches the i-th <xf> in cellXfs, which is what a cell's s attribute indexes.
// Without a styles part, a single default entry is returned.
std::vector<Style> ReadStyles(const Node* styles) {
  std::vector<Style> out;
  if (!styles) return {{"builtin:0", {}}};
  // Custom numFmt codes keyed by id. An xf whose id is listed here prints the code instead of
  // builtin:N.
  std::map<int, std::string> formats;
  if (const Node* n = styles->Child("numFmts"))
    for (const Node* f : n->Children("numFmt"))
      formats[ToInt(f->AttrOr("numFmtId"))] = f->AttrOr("formatCode");
  const Node* fontsNode = styles->Child("fonts");
  const Node* fillsNode = styles->Child("fills");
  const Node* bordersNode = styles->Child("borders");
  const auto fonts = fontsNode ? fontsNode->Children("font") : std::vector<const Node*>{};
  const auto fills = fillsNode ? fillsNode->Children("fill") : std::vector<const Node*>{};
  const auto borders = bordersNode ? bordersNode->Children("border") : std::vector<const Node*>{};
  auto fontSize = [](const Node* font) {
    const Node* sz = font ? font->Child("sz") : nullptr;
    return sz ? sz->AttrOr("val") : "";
  };
  // Font 0's size is the baseline. A font's size is printed only when it differs from this, so the
  // default size never appears.
  const std::string defaultSize = fonts.empty() ? "" : fontSize(fonts[0]);

  const Node* xfs = styles->Child("cellXfs");
  for (const Node* xf : xfs ? xfs->Children("xf") : std::vector<const Node*>{}) {
    Style s;
    const int fmt = ToInt(xf->AttrOr("numFmtId", "0"));
    const auto known = formats.find(fmt);
    s.format = known != formats.end() ? known->second : "builtin:" + std::to_string(fmt);

    const size_t fontId = static_cast<size_t>(ToInt(xf->AttrOr("fontId", "0")));
    // A fontId outside the fonts list adds no font tags.
    if (const Node* font = fontId < fonts.size() ? fonts[fontId] : nullptr) {
      if (IsOn(font->Child("b"))) s.extras.push_back("bold");
      if (IsOn(font->Child("i"))) s.extras.push_back("italic");
      if (IsOn(font->Child("strike"))) s.extras.push_back("strike");
      if (const Node* u = font->Child("u"))
        s.extras.push_back("underline=" + u->AttrOr("val", "single"));
      if (fontSize(font) != defaultSize) s.extras.push_back("size=" + fontSize(font));
      if (const Node* c = font->Child("color"); c && c->Attr("rgb"))
        s.extras.push_back("color=" + c->AttrOr("rgb"));
      // The font name is reported only for fonts other than font 0, and only when it differs from
      // font 0's name or font 0 has none.
      if (fontId != 0 && !fonts.empty()) {
        const Node* name = font->Child("name");
        const Node* base = fonts[0]->Child("name");
        if (name && (!base || name->AttrOr("val") != base->AttrOr("val")))
          s.extras.push_back("font=" + name->AttrOr("val"));
      }
    }
    // Fills 0 and 1 are the reserved defaults.
    const size_t fillId = static_cast<size_t>(ToInt(xf->AttrOr("fillId", "0")));
    if (fillId >= 2 && fillId < fills.size()) {
      if (const Node* p = fills[fillId]->Child("patternFill")) {
        std::string fill = "fill=" + p->AttrOr("patternType", "none");
        if (const Node* fg = p->Child("fgColor"))
          fill += ":" + fg->AttrOr("rgb", fg->AttrOr("theme"));
        s.extras.push_back(fill);
      }
    }
    const size_t borderId = static_cast<size_t>(ToInt(xf->AttrOr("borderId", "0")));
    if (borderId < borders.size()) {
      std::string sides;
      // Sides are listed in this fixed order with their style, for example
      // "border=left:thin,bottom:medium". Sides without a style attribute are left out.
      for (const char* side : {"left", "right", "top", "bottom", "diagonal"}) {
        const Node* b = borders[borderId]->Child(side);
        if (b && b->Attr("style"))
          sides += (sides.empty() ? "" : ",") + std::string(side) + ":" + b->AttrOr("style");
      }
      if (!sides.empty()) s.extras.push_back("border=" + sides);
    }
    if (const Node* a = xf->Child("alignment")) {
      if (a->Attr("horizontal")) s.extras.push_back("align=" + a->AttrOr("horizontal"));
      if (a->Attr("vertical")) s.extras.push_back("valign=" + a->AttrOr("vertical"));
      if (IsTrue(a->AttrOr("wrapText"))) s.extras.push_back("wrap");
      if (a->Attr("indent")) s.extras.push_back("indent=" + a->AttrOr("indent"));
      if (a->Attr("textRotation")) s.extras.push_back("rotate=" + a->AttrOr("textRotation"));
    }
    out.push_back(std::move(s));
  }
  // Guarantees an entry 0, which DumpSheet falls back to for out-of-range style indexes.
  if (out.empty()) out.push_back({"builtin:0", {}});
  return out;
}

// A leading slash means a path from the package root; anything else is joined to xl/, so
// "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
std::string PartPath(const std::string& target) {
  if (!target.empty() && target[0] == '/') return target.substr(1);
  return "xl/" + target;
}

// row and col are kept beside the finished line only for sorting.
struct Cell {
  int row, col;
  std::string line;
};

// One line per attribute, sorted by attribute name so the writer's attribute order cannot matter.
void PrintAttrs(std::ostream& out, const std::string& prefix, const Node* n,
                std::initializer_list<std::string_view> skip = {}) {
  // A null element prints nothing. Attributes are keyed and skipped by local name, so r:id prints
  // as id, and prefix "One page " with fitToPage="1" gives "One page fitToPage 1".
  if (!n) return;
  std::map<std::string, std::string> sorted;
  for (const auto& [k, v] : n->attrs)
    if (std::find(skip.begin(), skip.end(), Node::Local(k)) == skip.end())
      sorted[std::string(Node::Local(k))] = v;
  for (const auto& [k, v] : sorted) out << prefix << k << " " << Escape(v) << "\n";
}

// Prints a sheet in a fixed order: the layout lines, the row lines, the cells sorted by position,
// then merges, print setup, conditional formats, breaks, hyperlinks, tables and the names of any
// unhandled elements.
void DumpSheet(std::ostream& out, const std::string& name, const Node& ws,
               const std::vector<std::string>& shared, const std::vector<Style>& styles) {
  const Node* dimension = ws.Child("dimension");
  if (dimension) out << name << " dimension " << dimension->AttrOr("ref") << "\n";
  if (const Node* pr = ws.Child("sheetPr")) {
    PrintAttrs(out, name + " page ", pr->Child("pageSetUpPr"));
    if (const Node* tab = pr->Child("tabColor"))
      out << name << " tabColor " << tab->AttrOr("rgb") << "\n";
  }
  if (const Node* views = ws.Child("sheetViews"))
    for (const Node* v : views->Children("sheetView")) {
      PrintAttrs(out, name + " view ", v, {"workbookViewId"});
      PrintAttrs(out, name + " pane ", v->Child("pane"));
    }
  PrintAttrs(out, name + " default ", ws.Child("sheetFormatPr"));
  if (const Node* cols = ws.Child("cols"))
    for (const Node* c : cols->Children("col")) {
      const int lo = ToInt(c->AttrOr("min")), hi = ToInt(c->AttrOr("max"));
      const std::string span = ColumnName(lo) + (hi != lo ? ":" + ColumnName(hi) : "");
      if (c->Attr("width"))
        out << name << " col " << span << " width " << c->AttrOr("width") << "\n";
      if (IsTrue(c->AttrOr("hidden"))) out << name << " col " << span << " hidden\n";
      if (c->Attr("style"))
        out << name << " col " << span << " style " << c->AttrOr("style") << "\n";
    }

  // Each merge is keyed by its top-left corner, so "B2:C3" gets {2, 2}. Sorting by corner prints
  // merges in row, then column order, whatever order the writer used.
  std::vector<std::pair<std::pair<int, int>, std::string>> merges;
  if (const Node* m = ws.Child("mergeCells"))
    for (const Node* mc : m->Children("mergeCell")) {
      const std::string ref = mc->AttrOr("ref");
      merges.push_back({ParseRef(ref.substr(0, ref.find(':'))), ref});
    }
  std::sort(merges.begin(), merges.end());
  // If two merges share a corner, the map keeps the first one after sorting.
  std::map<std::pair<int, int>, std::string> mergeAt(merges.begin(), merges.end());

  std::vector<Cell> cells;
  std::vector<std::string> rowLines;
  if (const Node* data = ws.Child("sheetData")) {
    int row = 0;
    for (const Node* r : data->Children("row")) {
      // A row without r, or with a non-numeric r, takes the previous row number plus one.
      row = ToInt(r->AttrOr("r"), row + 1);
      if (IsTrue(r->AttrOr("customHeight")))
        rowLines.push_back(name + " row " + std::to_string(row) + " height " + r->AttrOr("ht"));
      if (IsTrue(r->AttrOr("hidden")))
        rowLines.push_back(name + " row " + std::to_string(row) + " hidden");
      int col = 0;
      for (const Node* c : r->Children("c")) {
        const auto ref = ParseRef(c->AttrOr("r"));
        // Likewise, a cell without a usable r takes the previous column plus one, restarting at 1
        // for each row.
        col = ref.second ? ref.second : col + 1;
        const Node* v = c->Child("v");
        const Node* f = c->Child("f");
        const Node* is = c->Child("is");
        // Cells with only a style and no value, formula or inline string are left out of the dump.
        if (!v && !f && !is) continue;
        const std::string type = c->AttrOr("t", "n");
        std::vector<std::string> extras;
        std::string value;
        if (type == "inlineStr" || type == "s") {
          if (type == "s") {
            // A missing or non-numeric index becomes -1, which turns huge as size_t and so falls
            // into the bad-string text. The same happens to an index past the table, for example
            // "<bad shared string 7>" with only five strings.
            const size_t i = static_cast<size_t>(ToInt(v ? v->text : "", -1));
            value =
                i < shared.size() ? shared[i] : "<bad shared string " + (v ? v->text : "") + ">";
          } else {
            value = is ? is->AllText() : "";
          }
          // Strings that strtod would read as numbers get the text tag, so the number 5 and the
          // string "5" print differently.
          if (LooksNumeric(value)) extras.push_back("text");
          value = Escape(value);
        } else {
          // Number, boolean and error values print as their <v> text unchanged apart from
          // escaping; the type tags go into extras instead.
          const std::string cached = v ? Escape(v->text) : "";
          if (type == "b") extras.push_back("bool");
          if (type == "e") extras.push_back("error");
          if (type == "str") extras.push_back("string");
          if (f) {
            // A formula prints as "=" plus its text. A formula type adds its t value followed by
            // the ref and si values joined together, and a cached value follows an arrow, as in
            // "=SUM(A1:A3) -> 6".
            value = "=" + Escape(f->text);
            if (f->Attr("t"))
              value += " {" + f->AttrOr("t") + " " + f->AttrOr("ref") + f->AttrOr("si") + "}";
            if (v) value += " -> " + cached;
          } else {
            value = cached;
          }
        }
        const size_t s = static_cast<size_t>(ToInt(c->AttrOr("s", "0")));
        // An out-of-range style index uses style 0, which ReadStyles always supplies.
        const Style& style = s < styles.size() ? styles[s] : styles[0];
        std::string line =
            name + "!" + ColumnName(col) + std::to_string(row) + "\t" + value + "\t" + style.format;
        for (const auto& e : extras) line += "\t" + e;
        for (const auto& e : style.extras) line += "\t" + e;
        // Only the merge's top-left cell gets the merge tag.
        if (auto m = mergeAt.find({row, col}); m != mergeAt.end()) line += "\tmerge=" + m->second;
        cells.push_back({row, col, std::move(line)});
      }
    }
  }
  for (const auto& l : rowLines) out << l << "\n";
  // The sort is stable, so cells that share a position keep their document order. Sorting makes
  // the output independent of the order in which rows and cells were written.
  std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
    return std::pair{a.row, a.col} < std::pair{b.row, b.col};
  });
  for (const auto& c : cells) out << c.line << "\n";

  for (const auto& m : merges) out << name << " merge " << m.second << "\n";
  PrintAttrs(out, name + " print ", ws.Child("printOptions"));
  PrintAttrs(out, name + " margin ", ws.Child("pageMargins"));
  // Skipping the local name id drops r:id, whose value depends on the writer's numbering.
  PrintAttrs(out, name + " page ", ws.Child("pageSetup"), {"id"});
  if (const Node* hf = ws.Child("headerFooter")) {
    PrintAttrs(out, name + " headerFooter ", hf);
    // Each child, such as oddHeader, prints under its own name with its text.
    for (const auto& k : hf->kids) out << name << " " << k->name << " " << Escape(k->text) << "\n";
  }
  for (const Node* cf : ws.Children("conditionalFormatting"))
    for (const Node* rule : cf->Children("cfRule")) {
      out << name << " conditional " << cf->AttrOr("sqref") << " " << rule->AttrOr("type");
      for (const Node* f : rule->Children("formula")) out << " " << Escape(f->text);
      out << "\n";
    }
  for (const char* breaks : {"rowBreaks", "colBreaks"})
    if (const Node* b = ws.Child(breaks))
      for (const Node* brk : b->Children("brk"))
        out << name << " " << breaks << " " << brk->AttrOr("id") << "\n";

  if (const Node* links = ws.Child("hyperlinks"))
    for (const Node* h : links->Children("hyperlink")) {
      out << name << " hyperlink " << h->AttrOr("ref");
      if (h->Attr("location")) out << " location " << Escape(h->AttrOr("location"));
      // The id attribute, r:id by local name, marks a link whose target is stored in the
      // relationships; only the word external is printed.
      if (h->Attr("id")) out << " external";
      out << "\n";
    }
  if (const Node* parts = ws.Child("tableParts"))
    out << name << " tables " << parts->Children("tablePart").size() << "\n";

  // Anything else the writer starts emitting (filters, images ...) at least shows up by name.
  static const std::vector<std::string_view> handled = {
      "sheetPr",      "dimension",  "sheetViews",   "sheetFormatPr",         "cols",
      "sheetData",    "mergeCells", "printOptions", "pageMargins",           "pageSetup",
      "headerFooter", "rowBreaks",  "colBreaks",    "conditionalFormatting", "hyperlinks",
      "tableParts"};
  // Any direct child of the worksheet that is not in the handled list prints by name, so new
  // output shows up in diffs even without a printer of its own.
  for (const auto& k : ws.kids)
    if (std::find(handled.begin(), handled.end(), k->name) == handled.end())
      out << name << " element " << k->name << "\n";
}

}  // namespace

// The path as UTF-8, which libzip takes on Windows; the C runtime's argv there is in the ANSI
// code page.
std::string PathArgument(char** argv) {
#ifdef _WIN32
  // CommandLineToArgvW reparses the wide command line. If it fails, or has no second argument,
  // argv[1] is returned as it stands.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::string text = argv[1];
  if (wide && count > 1) {
    // With a length of -1, the size includes the terminating null. The resize to at least 1 keeps
    // the later size() - 1 from wrapping around, and that line then drops the null.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide[1], -1, nullptr, 0, nullptr, nullptr);
    text.resize(size > 0 ? static_cast<size_t>(size) : 1);
    WideCharToMultiByte(CP_UTF8, 0, wide[1], -1, text.data(), size, nullptr, nullptr);
    text.resize(text.size() - 1);
  }
  LocalFree(wide);
  return text;
#else
  return argv[1];
#endif
}

// Exits with 2 on wrong usage, 1 on any failure or when stdout could not be written, and 0
// otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: workbook_dump WORKBOOK.xlsx\n";
    return 2;
  }
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // the same bytes as on Linux: no CR before each LF
#endif
  const Package pkg(PathArgument(argv));
  const auto workbook = pkg.Xml("xl/workbook.xml");
  if (!workbook) Fail("no xl/workbook.xml");
  const auto rels = pkg.Xml("xl/_rels/workbook.xml.rels");
  if (!rels) Fail("no xl/_rels/workbook.xml.rels");

  // Relationship Id to Target, used to find each sheet's part.
  std::map<std::string, std::string> targets;
  for (const Node* r : rels->Children("Relationship"))
    targets[r->AttrOr("Id")] = r->AttrOr("Target");

  std::vector<std::string> shared;
  // Shared strings are stored in <si> order, matching the index in a t="s" cell's <v>. Without the
  // part the list stays empty, and every such cell prints as a bad shared string.
  if (const auto sst = pkg.Xml("xl/sharedStrings.xml"))
    for (const Node* si : sst->Children("si")) shared.push_back(si->AllText());
  const auto stylesXml = pkg.Xml("xl/styles.xml");
  const std::vector<Style> styles = ReadStyles(stylesXml.get());

  std::ostringstream out;
  const Node* sheets = workbook->Child("sheets");
  const auto sheetList = sheets ? sheets->Children("sheet") : std::vector<const Node*>{};

  // Document properties that say what the workbook holds (not the times, which change).
  if (const auto core = pkg.Xml("docProps/core.xml"))
    for (const char* key : {"title", "subject", "creator", "description", "keywords"})
      if (const Node* n = core->Child(key))
        out << "property " << key << " " << Escape(n->text) << "\n";
  if (const auto app = pkg.Xml("docProps/app.xml"))
    if (const Node* n = app->Child("Company"))
      out << "property company " << Escape(n->text) << "\n";

  // Print titles, print areas and other names, grouped with their sheet.
  std::map<int, std::vector<std::string>> localNames;
  // Names with localSheetId are held for the sheet at that 0-based position and printed under it.
  // The other names print at once, before any sheet line.
  if (const Node* names = workbook->Child("definedNames"))
    for (const Node* d : names->Children("definedName")) {
      std::string label = d->AttrOr("name");
      if (label == "_xlnm.Print_Titles")
        label = "printTitles";
      else if (label == "_xlnm.Print_Area")
        label = "printArea";
      else
        label = "name " + label;
      const std::string line = label + " " + Escape(d->text);
      // A non-numeric localSheetId falls back to 0 and is grouped with the first sheet.
      if (d->Attr("localSheetId"))
        localNames[ToInt(d->AttrOr("localSheetId"))].push_back(line);
      else
        out << line << "\n";
    }

  int index = 0;
  for (const Node* sheet : sheetList) {
    const std::string name = sheet->AttrOr("name");
    out << "sheet " << index + 1 << " " << name;
    if (sheet->Attr("state")) out << " state=" << sheet->AttrOr("state");
    out << "\n";
    for (const auto& l : localNames[index]) out << name << " " << l << "\n";
    // AttrOr("id") finds r:id through the local-name match. A sheet whose relationship or part is
    // missing ends the whole dump.
    const auto target = targets.find(sheet->AttrOr("id"));
    if (target == targets.end()) Fail("sheet " + name + " has no relationship");
    const auto ws = pkg.Xml(PartPath(target->second));
    if (!ws) Fail("missing part " + PartPath(target->second));
    DumpSheet(out, name, *ws, shared, styles);
    ++index;
  }
  // Charts: their kind, title, the ranges (or literal names) of their series, the series' and
  // their points' own fills, their axes (direction, hidden, where labels go, number format) and
  // the legend's hidden entries.
  std::function<const Node*(const Node*, std::string_view)> find = [&](const Node* n,
                                                                       std::string_view what) {
    if (n->name == what) return n;
    for (const auto& k : n->kids)
      if (const Node* hit = find(k.get(), what)) return hit;
    return static_cast<const Node*>(nullptr);
  };
  // Charts are numbered from 1, and the loop stops at the first missing number, so chart4 is not
  // printed when chart3 is absent. A part without a chart element is skipped, but the loop goes
  // on.
  for (int n = 1;; ++n) {
    const auto chart = pkg.Xml("xl/charts/chart" + std::to_string(n) + ".xml");
    if (!chart) break;
    const Node* c = chart->Child("chart");
    if (!c) continue;
    out << "chart " << n;
    if (const Node* title = c->Child("title")) {
      const Node* text = find(title, "t");
      out << " title " << (text ? Escape(text->text) : "");
    }
    out << "\n";
    const Node* plot = c->Child("plotArea");
    if (!plot) continue;
    for (const auto& k : plot->kids) {
      // Any plot child whose name ends in "Chart" is a chart group, such as barChart. For bars,
      // barDir adds bar or col.
      if (k->name.size() < 5 || k->name.substr(k->name.size() - 5) != "Chart") continue;
      out << "chart " << n << " " << k->name;
      if (const Node* dir = k->Child("barDir")) out << " " << dir->AttrOr("val");
      out << "\n";
      for (const Node* ser : k->Children("ser")) {
        out << "chart " << n << " series";
        for (const char* part : {"tx", "cat", "val"})
          if (const Node* p = ser->Child(part)) {
            // The cell reference in <f> is preferred, and a literal <v> is used otherwise, as in
            // "tx=One!$B$1 val=One!$B$2:$B$4".
            const Node* ref = find(p, "f");
            if (!ref) ref = find(p, "v");
            out << " " << part << "=" << (ref ? Escape(ref->text) : "");
          }
        if (const Node* shape = ser->Child("spPr"))
          if (const Node* colour = find(shape, "srgbClr")) out << " fill=" << colour->AttrOr("val");
        out << "\n";
        // Points filled in their own colour.
        for (const Node* point : ser->Children("dPt")) {
          const Node* idx = point->Child("idx");
          const Node* colour = find(point, "srgbClr");
          out << "chart " << n << " point " << (idx ? idx->AttrOr("val") : "") << " fill "
              << (colour ? colour->AttrOr("val") : "") << "\n";
        }
      }
    }
    for (const auto& k : plot->kids) {
      // Only category and value axes are printed.
      if (k->name != "catAx" && k->name != "valAx") continue;
      out << "chart " << n << " " << k->name;
      if (const Node* scaling = k->Child("scaling"))
        if (const Node* o = scaling->Child("orientation")) out << " " << o->AttrOr("val");
      for (const char* part : {"delete", "axPos", "tickLblPos", "crosses"})
        if (const Node* p = k->Child(part)) out << " " << part << "=" << p->AttrOr("val");
      if (const Node* format = k->Child("numFmt"))
        out << " numFmt=" << Escape(format->AttrOr("formatCode"));
      out << "\n";
    }
    if (const Node* legend = c->Child("legend"))
      for (const Node* entry : legend->Children("legendEntry")) {
        const Node* idx = entry->Child("idx");
        out << "chart " << n << " legend hides " << (idx ? idx->AttrOr("val") : "") << "\n";
      }
  }
  // Tables: their name, range, filter buttons and column names.
  for (int n = 1;; ++n) {
    const auto table = pkg.Xml("xl/tables/table" + std::to_string(n) + ".xml");
    if (!table) break;
    out << "table " << n << " " << Escape(table->AttrOr("displayName")) << " "
        << table->AttrOr("ref");
    if (const Node* filter = table->Child("autoFilter"))
      out << " autoFilter " << filter->AttrOr("ref");
    out << "\n";
    if (const Node* columns = table->Child("tableColumns"))
      for (const Node* c : columns->Children("tableColumn"))
        out << "table " << n << " column " << Escape(c->AttrOr("name")) << "\n";
  }
  // All output is written in one go at the end, so an earlier Fail leaves stdout empty.
  std::cout << out.str();
  return std::cout.good() ? 0 : 1;
}
