/*
 * Reads .xlsx workbooks: a zip archive opened from a descriptor, whose XML parts are streamed
 * through expat into handler objects. load follows the root relationships to the workbook part,
 * takes its sheet list and, through the workbook's relationships, each sheet's part, then reads
 * the shared texts and styles. readSheet afterwards streams one sheet part through SheetHandler,
 * which builds each row's texts and passes them to the caller's visitor. Archive limits the bytes
 * inflated per part and across the whole workbook, each handler limits its own counts, and an
 * exception from the visitor is carried past expat to become the read's failure.
 */
#include "xlsx/xlsx_reader.h"

#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include "platform/read_only_file.h"

namespace tallis {
namespace {

// The largest column and row numbers the format allows.
constexpr int kMaxColumn = 16384;
constexpr long long kMaxRow = 1048576;
// Far beyond any budget or period workbook; they keep a hostile file from costing gigabytes.
constexpr zip_uint64_t kPartsPerWorkbook = 4;  // all parts inflated, together, in part sizes
// Bounds a cell's style index.
constexpr size_t kMaxStyles = 200'000;
// RelsHandler refuses a relationships part once it holds more than this many distinct ids.
constexpr size_t kMaxRelationships = 10'000;

// A count or index attribute: its value when it is a whole number from 0 to `limit`, else -1.
long long BoundedNumber(const char* text, long long limit) {
  // Only plain digits are accepted, with no sign or space. The limit is checked after each digit,
  // so the value cannot overflow: "70000" against 65535 gives -1 at the fifth digit, and a null or
  // empty text gives -1.
  if (!text || !*text) return -1;
  long long n = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return -1;
    n = n * 10 + (*p - '0');
    if (n > limit) return -1;
  }
  return n;
}

struct ZipCloser {
  // The archive is read-only, so it is discarded rather than written back.
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};
struct ParserFree {
  void operator()(XML_Parser p) const { XML_ParserFree(p); }
};

// The local part of a namespaced name "uri|local".
std::string_view Local(const XML_Char* name) {
  // expat, created with '|' as namespace separator, names elements "uri|local". A name without a
  // namespace has no bar and is kept whole.
  std::string_view s(name);
  auto bar = s.rfind('|');
  return bar == std::string_view::npos ? s : s.substr(bar + 1);
}

const XML_Char* Attribute(const XML_Char** attributes, std::string_view local) {
  // expat passes attributes as name/value pairs ended by a null. They are matched by local name,
  // so the prefix does not matter, and the first match wins.
  for (int i = 0; attributes[i]; i += 2)
    if (Local(attributes[i]) == local) return attributes[i + 1];
  return nullptr;
}

// Receives the events of one part.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void start(std::string_view name, const XML_Char** attributes) = 0;
  virtual void end(std::string_view name) = 0;
  virtual void text(std::string_view) {}
  // Ends the part's read with the reason it cannot be used.
  void refuse(std::string why) {
    // stopped makes Guard halt expat, and parse then turns the fault into a Failure. stopped
    // without a fault is a normal early end, such as a visitor asking to stop.
    fault = std::move(why);
    stopped = true;
  }
  bool stopped = false;
  std::string fault;  // why the part was refused; empty when it was not
  std::string file;   // names the workbook in messages
  std::string sheet;  // and the sheet, for sheet parts
};

class Archive {
 public:
  // Takes the open file descriptor over.
  static Result<Archive> Open(int fd, std::string file, zip_uint64_t maxPartBytes) {
    int error = 0;
    // On success the zip owns the descriptor; on failure it is closed here, so the caller never
    // closes it. ZIP_CHECKCONS asks libzip to check the archive's consistency when opening.
    std::unique_ptr<zip_t, ZipCloser> zip(zip_fdopen(fd, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!zip) {
      CloseDescriptor(fd);
      zip_error_t e;
      zip_error_init_with_code(&e, error);
      std::string why = zip_error_strerror(&e);
      zip_error_fini(&e);
      return Failure("the file is not a readable workbook (" + why + ")");
    }
    return Archive(std::move(zip), std::move(file), maxPartBytes);
  }

  bool has(const std::string& name) const {
    return zip_name_locate(zip_.get(), name.c_str(), 0) >= 0;
  }

  const std::string& file() const { return file_; }

  // Streams a part through expat into the handler; a Failure on any fault of the part. What the
  // handler's own visitor throws is thrown on.
  Status parse(const std::string& name, XmlHandler& handler) {
    // Set before any event, so refusal messages can name the workbook.
    handler.file = file_;
    zip_int64_t index = zip_name_locate(zip_.get(), name.c_str(), 0);
    if (index < 0) return Failure("the workbook has no part " + name);
    std::unique_ptr<zip_file_t, ZipFileCloser> file(
        zip_fopen_index(zip_.get(), static_cast<zip_uint64_t>(index), 0));
    if (!file)
      return Failure("the part " + name + " cannot be opened (" + zip_strerror(zip_.get()) + ")");
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreateNS(nullptr, '|'));
    // The context lives on this stack frame, and the static callbacks reach it through expat's
    // user data.
    ParseContext context{&handler, parser.get(), nullptr};
    XML_SetUserData(parser.get(), &context);
    XML_SetElementHandler(parser.get(), &ParseContext::Start, &ParseContext::End);
    XML_SetCharacterDataHandler(parser.get(), &ParseContext::Text);
    // Entity declarations have no place in a workbook; refusing them stops expansion attacks.
    XML_SetEntityDeclHandler(parser.get(), &ParseContext::Entity);

    char buffer[64 * 1024];
    zip_uint64_t total = 0;
    // Reads in 64 KiB pieces and checks the totals before the piece is parsed. totalRead_ adds up
    // every part this Archive parses, including later sheet reads: with maxPartBytes of 50 MiB the
    // workbook may inflate 200 MiB in all, and the message shows 200.
    while (true) {
      zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
      if (n < 0)
        return Failure("the part " + name + " is damaged (" + zip_file_strerror(file.get()) + ")");
      total += static_cast<zip_uint64_t>(n);
      totalRead_ += static_cast<zip_uint64_t>(n);
      if (total > maxPartBytes_)
        return Failure("the part " + name + " of " + file_ + " is too large to be a workbook part");
      if (totalRead_ > kPartsPerWorkbook * maxPartBytes_)
        return Failure("the workbook " + file_ + " holds more than " +
                       std::to_string((kPartsPerWorkbook * maxPartBytes_) >> 20) +
                       " MB of data, far more than a budget or period workbook");
      // A read of 0 bytes marks the end; passing it as final lets expat check that the document is
      // complete.
      const bool last = n == 0;
      const auto status = XML_Parse(parser.get(), buffer, static_cast<int>(n), last);
      // This order matters. XML_StopParser makes XML_Parse report an error, so a thrown exception,
      // a refusal and a visitor's stop must be checked before the status; otherwise they would
      // read as malformed XML.
      if (context.error) std::rethrow_exception(context.error);
      if (!handler.fault.empty()) return Failure(handler.fault);
      if (handler.stopped) return Done{};
      if (status == XML_STATUS_ERROR)
        return Failure("the part " + name + " is not well-formed XML (line " +
                       std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                       XML_ErrorString(XML_GetErrorCode(parser.get())) + ")");
      if (last) return Done{};
    }
  }

 private:
  Archive(std::unique_ptr<zip_t, ZipCloser> zip, std::string file, zip_uint64_t maxPartBytes)
      : zip_(std::move(zip)), file_(std::move(file)), maxPartBytes_(maxPartBytes) {}

  // A visitor's exception must not cross expat's C frames: it is caught here and thrown after
  // XML_Parse.
  struct ParseContext {
    XmlHandler* handler;
    XML_Parser parser;
    std::exception_ptr error;

    template <typename F>
    static void Guard(void* data, F&& f) {
      // Once an exception is held or the handler has stopped, further events are ignored without
      // calling the handler.
      auto* c = static_cast<ParseContext*>(data);
      if (c->error || c->handler->stopped) return;
      try {
        f(*c->handler);
      } catch (...) {
        c->error = std::current_exception();
      }
      // XML_FALSE stops the parse for good instead of suspending it.
      if (c->error || c->handler->stopped) XML_StopParser(c->parser, XML_FALSE);
    }
    static void Start(void* data, const XML_Char* n, const XML_Char** a) {
      Guard(data, [&](XmlHandler& h) { h.start(Local(n), a); });
    }
    static void End(void* data, const XML_Char* n) {
      Guard(data, [&](XmlHandler& h) { h.end(Local(n)); });
    }
    static void Text(void* data, const XML_Char* s, int len) {
      Guard(data, [&](XmlHandler& h) { h.text(std::string_view(s, static_cast<size_t>(len))); });
    }
    static void Entity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                       const XML_Char*, const XML_Char*, const XML_Char*) {
      // Any entity declaration refuses the whole part.
      Guard(data, [](XmlHandler& h) {
        h.refuse("the workbook declares XML entities, which workbooks never do");
      });
    }
  };

  std::unique_ptr<zip_t, ZipCloser> zip_;
  std::string file_;
  zip_uint64_t maxPartBytes_;
  zip_uint64_t totalRead_ = 0;
};

std::string ResolveTarget(const std::string& base, const std::string& target) {
  // A leading slash means a path from the archive root. Otherwise the target is relative to the
  // folder of base.
  if (!target.empty() && target[0] == '/') return target.substr(1);
  // When base has no slash, npos + 1 wraps to 0 and the folder is empty, as for the root
  // relationships.
  std::string folder = base.substr(0, base.rfind('/') + 1);
  std::string path = folder + target;
  // Resolve "../" pieces.
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    std::string piece =
        path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    // ".." drops the previous piece but never climbs above the root, and "." and empty pieces are
    // skipped. With base "xl/workbook.xml", "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml" and "../docProps/x.xml" gives "docProps/x.xml".
    if (piece == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!piece.empty() && piece != ".") {
      parts.push_back(piece);
    }
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

std::string RelsPathOf(const std::string& part) {
  // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and "book.xml" gives
  // "_rels/book.xml.rels".
  auto slash = part.rfind('/');
  std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
  std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
  return folder + "_rels/" + file + ".rels";
}

struct RelsHandler : XmlHandler {
  std::map<std::string, std::string> targets;  // id → target
  std::string officeDocument;
  void start(std::string_view name, const XML_Char** a) override {
    if (name != "Relationship") return;
    const char* id = Attribute(a, "Id");
    const char* target = Attribute(a, "Target");
    const char* type = Attribute(a, "Type");
    // A repeated id overwrites the earlier target. The limit is checked after insertion, so
    // refusal comes on the first id beyond kMaxRelationships.
    if (id && target) targets[id] = target;
    if (targets.size() > kMaxRelationships)
      return refuse("the workbook " + file + " lists more than " +
                    std::to_string(kMaxRelationships) +
                    " relationships, far more than a budget or period workbook");
    // The workbook part is recognised by the end of the Type attribute; if several match, the last
    // one wins.
    if (target && type && std::string_view(type).ends_with("/officeDocument"))
      officeDocument = target;
  }
  void end(std::string_view) override {}
};

struct WorkbookHandler : XmlHandler {
  struct Sheet {
    std::string name, relId;
  };
  std::vector<Sheet> sheets;
  bool date1904 = false;
  // The caller must set most; its default of 0 would refuse the first sheet.
  size_t most = 0;
  void start(std::string_view name, const XML_Char** a) override {
    if (name == "sheet") {
      const char* n = Attribute(a, "name");
      // Matches the namespaced relationship id by local name, so the r: prefix does not matter.
      const char* id = Attribute(a, "id");
      sheets.push_back({n ? n : "", id ? id : ""});
      if (sheets.size() > most)
        return refuse("the workbook " + file + " has more than " + std::to_string(most) +
                      " sheets, far more than a budget or period workbook");
    } else if (name == "workbookPr") {
      const char* d = Attribute(a, "date1904");
      // Only "1" or "true" turn the 1904 date system on.
      date1904 = d && (std::strcmp(d, "1") == 0 || std::strcmp(d, "true") == 0);
    }
  }
  void end(std::string_view) override {}
};

struct SharedStringsHandler : XmlHandler {
  std::vector<std::string> strings;
  std::string current;
  bool inItem = false, inText = false;
  // Counts nested phonetic runs, so text inside rPh is left out of the item's text.
  int phonetic = 0;
  size_t most = 0;
  void start(std::string_view name, const XML_Char**) override {
    if (name == "si") {
      inItem = true;
      current.clear();
    } else if (name == "rPh") {
      ++phonetic;
    } else if (name == "t" && inItem && phonetic == 0) {
      inText = true;
    }
  }
  void end(std::string_view name) override {
    if (name == "si") {
      // Checked before adding, so at most `most` texts are kept.
      if (strings.size() >= most)
        return refuse("the workbook " + file + " holds more than " + std::to_string(most) +
                      " shared texts, far more than a budget or period workbook");
      // An item's text joins all of its t runs outside phonetic runs.
      strings.push_back(current);
      inItem = false;
    } else if (name == "rPh") {
      --phonetic;
    } else if (name == "t") {
      inText = false;
    }
  }
  void text(std::string_view s) override {
    if (inText) current += s;
  }
};

struct StylesHandler : XmlHandler {
  // Maps a number format id to its code, for the formats the workbook defines itself.
  std::unordered_map<int, std::string> formats;
  std::vector<bool> styleIsDate;
  // Indexed by a cell's style number, in the order of the xf elements inside cellXfs; a missing or
  // invalid numFmtId counts as 0.
  std::vector<int> styleFormat;
  bool inCellXfs = false;
  size_t most = 0;
  void start(std::string_view name, const XML_Char** a) override {
    if (name == "numFmt") {
      const char* id = Attribute(a, "numFmtId");
      const char* code = Attribute(a, "formatCode");
      // A repeated id only overwrites an entry, so it does not raise the count checked here.
      if (formats.size() >= most)
        return refuse("the workbook " + file + " holds more than " + std::to_string(most) +
                      " number formats, far more than a budget or period workbook");
      const long long number = BoundedNumber(id, 65535);
      if (number >= 0) formats[static_cast<int>(number)] = code ? code : "";
    } else if (name == "cellXfs") {
      inCellXfs = true;
    } else if (name == "xf" && inCellXfs) {
      if (styleFormat.size() >= most)
        return refuse("the workbook " + file + " holds more than " + std::to_string(most) +
                      " cell styles, far more than a budget or period workbook");
      const long long id = BoundedNumber(Attribute(a, "numFmtId"), 65535);
      styleFormat.push_back(id >= 0 ? static_cast<int>(id) : 0);
    }
  }
  void end(std::string_view name) override {
    if (name == "cellXfs") inCellXfs = false;
  }
  // Must run after the parse. Ids the workbook does not define are passed with an empty code,
  // leaving IsDateFormat to judge the built-in ids.
  void finish() {
    for (int id : styleFormat) {
      auto it = formats.find(id);
      styleIsDate.push_back(IsDateFormat(id, it == formats.end() ? "" : it->second));
    }
  }
};

// Column number of a reference such as "AB12"; 0 when there is none.
int ColumnOfReference(const char* ref) {
  int n = 0;
  // Letters count in base 26 with no zero digit: "AB12" gives 1, then 1 × 26 + 2 = 28. Lowercase
  // letters count too, and reading stops at the first non-letter, so "12" gives 0.
  for (; *ref; ++ref) {
    char c = *ref;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c < 'A' || c > 'Z') break;
    n = n * 26 + (c - 'A' + 1);
    // Returns at once past the limit, which keeps n from overflowing: "XFE1" gives 16385 and the
    // caller refuses it.
    if (n > kMaxColumn) return kMaxColumn + 1;
  }
  return n;
}

class SheetHandler : public XmlHandler {
 public:
  SheetHandler(const std::vector<std::string>& strings, const std::vector<bool>& dateStyles,
               bool date1904, int maxColumns, const RowVisitor& visit)
      : strings_(strings),
        dateStyles_(dateStyles),
        date1904_(date1904),
        maxColumns_(maxColumns),
        visit_(visit),
        cells_(static_cast<size_t>(maxColumns)),
        unknown_(static_cast<size_t>(maxColumns)) {}

  void start(std::string_view name, const XML_Char** a) override {
    if (name == "row") {
      const char* r = Attribute(a, "r");
      // A row without r takes the next number, but an r that is not a whole number up to kMaxRow
      // refuses the sheet.
      long long number = r ? BoundedNumber(r, kMaxRow) : row_ + 1;
      if (r && number < 0)
        return refuse("the sheet \"" + sheet + "\" of " + file + " has a row numbered \"" +
                      std::string(r).substr(0, 24) + "\", which no workbook can hold");
      // Rows 5 then 3 make the second one row 6.
      if (number <= row_) number = row_ + 1;  // rows come in order; a stray number is not trusted
      // Reached only by rows without r that follow row kMaxRow.
      if (number > kMaxRow)
        return refuse("the sheet \"" + sheet + "\" of " + file + " has more than " +
                      std::to_string(kMaxRow) + " rows, which no workbook can hold");
      row_ = number;
      column_ = 0;
      any_ = false;
      for (auto& c : cells_) c.clear();
      std::fill(unknown_.begin(), unknown_.end(), false);
    } else if (name == "c") {
      const char* r = Attribute(a, "r");
      int col = r ? ColumnOfReference(r) : 0;
      // A cell without a reference, or whose reference has no letters, takes the next column.
      column_ = col > 0 ? col : column_ + 1;
      if (column_ > kMaxColumn)
        return refuse("the sheet \"" + sheet + "\" of " + file + " has a cell beyond column " +
                      std::to_string(kMaxColumn) + " in row " + std::to_string(row_) +
                      ", which no workbook can hold");
      const char* t = Attribute(a, "t");
      type_ = t ? t : "n";
      const long long s = BoundedNumber(Attribute(a, "s"), kMaxStyles);
      // A missing or invalid style number counts as style 0.
      style_ = s >= 0 ? static_cast<int>(s) : 0;
      value_.clear();
      formula_ = false;
      valueSeen_ = false;
      inline_.clear();
    } else if (name == "v") {
      inValue_ = true;
      valueSeen_ = true;
    } else if (name == "f") {
      formula_ = true;
    } else if (name == "is") {
      inInline_ = true;
    } else if (name == "rPh") {
      ++phonetic_;
    } else if (name == "t" && inInline_ && phonetic_ == 0) {
      inInlineText_ = true;
    }
  }

  void end(std::string_view name) override {
    if (name == "v") {
      inValue_ = false;
    } else if (name == "t") {
      inInlineText_ = false;
    } else if (name == "rPh") {
      --phonetic_;
    } else if (name == "is") {
      inInline_ = false;
    } else if (name == "c") {
      // The extent counts cells with a value or an inline text, even beyond maxColumns. A formula
      // without a value does not widen it.
      const bool holds = !value_.empty() || !inline_.empty();
      if (holds) {
        extent_.lastRow = std::max(extent_.lastRow, row_);
        extent_.lastColumn = std::max(extent_.lastColumn, column_);
      }
      if (column_ >= 1 && column_ <= maxColumns_) {
        std::optional<std::string> text = CellText();
        // A bad shared text index refuses the whole sheet read.
        if (!text) return refuse("a cell names a shared text that the workbook does not hold");
        const bool unknown = formula_ && !valueSeen_;
        // A row is visited only if some stored cell has text or a formula with no saved value.
        if (!text->empty() || unknown) any_ = true;
        cells_[static_cast<size_t>(column_ - 1)] = std::move(*text);
        unknown_[static_cast<size_t>(column_ - 1)] = unknown;
      }
    } else if (name == "row") {
      // A false from the visitor sets stopped; Guard then halts expat and parse returns success.
      if (any_ && !visit_(row_, cells_)) stopped = true;
    }
  }

  void text(std::string_view s) override {
    if (inValue_) value_ += s;
    if (inInlineText_) inline_ += s;
  }

  SheetExtent extent() const { return extent_; }
  // Describes the row being visited; cells_ and unknown_ are reset at each row start.
  bool valueUnknown(int column) const {
    return column >= 1 && column <= maxColumns_ && unknown_[static_cast<size_t>(column - 1)];
  }

 private:
  // Nothing when the cell names a shared text the workbook does not hold.
  std::optional<std::string> CellText() const {
    // A shared text index must be a whole decimal number within the list. "5x", an empty value or
    // an index past the end gives nothing.
    if (type_ == "s") {
      char* end = nullptr;
      long index = std::strtol(value_.c_str(), &end, 10);
      if (value_.empty() || *end || index < 0 || static_cast<size_t>(index) >= strings_.size())
        return std::nullopt;
      return strings_[static_cast<size_t>(index)];
    }
    if (type_ == "inlineStr") return inline_;
    if (type_ == "str" || type_ == "e") return value_;
    // A boolean is "True" for "1" or "true" and "False" for anything else.
    if (type_ == "b") return std::string(value_ == "1" || value_ == "true" ? "True" : "False");
    if (type_ == "d") return DayFirstFromIso(value_);  // an ISO 8601 date cell
    if (value_.empty()) return std::string();
    char* end = nullptr;
    double number = std::strtod(value_.c_str(), &end);
    // A value that is not wholly a number is kept as written.
    if (*end) return value_;
    // A number in a date style, within the range checked here, becomes date text: style 3 marked
    // as a date with the value "45000" goes through SerialDateText with the workbook's date
    // system. Other numbers go through NumberText.
    if (style_ >= 0 && static_cast<size_t>(style_) < dateStyles_.size() &&
        dateStyles_[static_cast<size_t>(style_)] && number >= 1 && number < 2958466)
      return SerialDateText(number, date1904_);
    return NumberText(number);
  }

  // These references point into the XlsxReader and the caller's visitor, so the handler must not
  // outlive the readSheet call that made it.
  const std::vector<std::string>& strings_;
  const std::vector<bool>& dateStyles_;
  bool date1904_;
  int maxColumns_;
  const RowVisitor& visit_;
  std::vector<std::string> cells_;
  std::vector<bool> unknown_;  // a formula saved without its value
  bool formula_ = false, valueSeen_ = false;
  long long row_ = 0;
  int column_ = 0;
  bool any_ = false;
  std::string type_;
  int style_ = 0;
  std::string value_, inline_;
  bool inValue_ = false, inInline_ = false, inInlineText_ = false;
  int phonetic_ = 0;
  SheetExtent extent_;
};

class XlsxReader : public WorkbookReader {
 public:
  explicit XlsxReader(Archive archive) : archive_(std::move(archive)) {}

  // Reads the workbook's parts: its sheets, shared texts and styles.
  Status load(const WorkbookLimits& limits) {
    // The root relationships are optional. Without them or their officeDocument entry, the
    // workbook part is taken as xl/workbook.xml.
    RelsHandler root;
    std::string workbook = "xl/workbook.xml";
    if (archive_.has("_rels/.rels")) {
      if (Status read = archive_.parse("_rels/.rels", root); !read) return read;
      if (!root.officeDocument.empty()) workbook = ResolveTarget("", root.officeDocument);
    }
    WorkbookHandler book;
    book.most = limits.sheets;
    if (Status read = archive_.parse(workbook, book); !read) return read;
    date1904_ = book.date1904;
    RelsHandler rels;
    // The workbook's relationships part is required; parse fails when it is missing.
    if (Status read = archive_.parse(RelsPathOf(workbook), rels); !read) return read;
    // Each part is read once: sheets that share a part, or a part named twice, are refused.
    std::set<std::string> parts;
    for (const auto& s : book.sheets) {
      auto it = rels.targets.find(s.relId);
      if (it == rels.targets.end())
        return Failure("the sheet \"" + s.name + "\" has no part in the workbook");
      sheets_.push_back({s.name, ResolveTarget(workbook, it->second)});
      if (!parts.insert(sheets_.back().part).second)
        return Failure("two sheets of the workbook " + archive_.file() + " name the same part " +
                       sheets_.back().part + ", which workbooks never do");
    }
    if (sheets_.empty()) return Failure("the workbook has no worksheets");
    for (const auto& [id, target] : rels.targets) {
      std::string part = ResolveTarget(workbook, target);
      // A part already seen is skipped, so a second id for the same part is not parsed twice.
      if (!parts.insert(part).second) continue;
      // Shared texts and styles are recognised by the end of the part name. If two distinct parts
      // match, the one whose id sorts later replaces the earlier.
      if (part.ends_with("sharedStrings.xml") && archive_.has(part)) {
        SharedStringsHandler strings;
        strings.most = limits.sharedTexts;
        if (Status read = archive_.parse(part, strings); !read) return read;
        strings_ = std::move(strings.strings);
      } else if (part.ends_with("styles.xml") && archive_.has(part)) {
        StylesHandler styles;
        styles.most = limits.styles;
        if (Status read = archive_.parse(part, styles); !read) return read;
        styles.finish();
        dateStyles_ = std::move(styles.styleIsDate);
      }
    }
    return Done{};
  }

  int sheetCount() const override { return static_cast<int>(sheets_.size()); }
  std::string sheetName(int number) const override {
    return sheets_.at(static_cast<size_t>(number - 1)).name;
  }
  Result<SheetExtent> readSheet(int number, int maxColumns, const RowVisitor& visit) override {
    // Each call streams the sheet part anew, and its bytes count again toward the workbook total
    // Archive keeps.
    SheetHandler handler(strings_, dateStyles_, date1904_, maxColumns, visit);
    handler.sheet = sheetName(number);
    // current_ lets valueUnknown answer during the visit; Current resets it on every return, so
    // outside a read the answer is false.
    struct Current {
      const SheetHandler*& at;
      ~Current() { at = nullptr; }
    } current{current_};
    current_ = &handler;
    const FaultPlace where{archive_.file(), handler.sheet, {}, {}, {}};
    // What the visitor throws is the read's failure, in its own words.
    try {
      const Status read = archive_.parse(sheets_.at(static_cast<size_t>(number - 1)).part, handler);
      // The part's failure is repeated with its place: the workbook and the sheet.
      if (!read) return Failure(read.failure().text, where);
    } catch (const std::exception& e) {
      return Failure(e.what(), where);
    }
    return handler.extent();
  }
  bool valueUnknown(int column) const override {
    return current_ && current_->valueUnknown(column);
  }

 private:
  struct Sheet {
    std::string name, part;
  };
  Archive archive_;
  std::vector<Sheet> sheets_;
  std::vector<std::string> strings_;
  std::vector<bool> dateStyles_;
  bool date1904_ = false;
  const SheetHandler* current_ = nullptr;
};

}  // namespace

Result<std::unique_ptr<WorkbookReader>> OpenXlsx(int fd, const std::string& file,
                                                 const WorkbookLimits& limits) {
  // Archive::Open takes the descriptor over, so it is closed whether the open succeeds or fails.
  auto archive = Archive::Open(fd, file, limits.partBytes);
  if (!archive) return Failure(archive.failure().text, FaultPlace{file, {}, {}, {}, {}});
  auto reader = std::make_unique<XlsxReader>(std::move(*archive));
  // Only the library's own faults (memory) are thrown here; told in their words, as a read's.
  try {
    if (Status loaded = reader->load(limits); !loaded)
      return Failure(loaded.failure().text, FaultPlace{file, {}, {}, {}, {}});
  } catch (const std::exception& e) {
    return Failure(e.what(), FaultPlace{file, {}, {}, {}, {}});
  }
  return std::unique_ptr<WorkbookReader>(std::move(reader));
}

}  // namespace tallis
