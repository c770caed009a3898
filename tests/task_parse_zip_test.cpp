// The zip reader by which a grading knows its own spreadsheet: archives made
// here byte by byte, well formed and not, since a file named like the
// grading's may be anything.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "task/table.h"

namespace {

struct member {
  member(std::string name_, std::string data_, std::uint32_t method_ = 0)
      : name(std::move(name_)), data(std::move(data_)), method(method_) {}
  std::string name;
  std::string data;  // as stored: raw deflate for method 8
  std::uint32_t method;
  std::uint32_t size = 0;  // unpacked; 0: data's size
  std::string local_extra, extra, comment;
  // Added to what the central directory says of it: a length or an offset
  // that is wrong.
  std::uint32_t more_packed = 0, more_local = 0;
};

std::string le(std::uint32_t v, int bytes) {
  std::string out;
  for (int k = 0; k < bytes; ++k) out += static_cast<char>(v >> (8 * k) & 0xFF);
  return out;
}

// The archive's parts in the order given: L the members' local headers and
// data, C the central directory, E its end record; its last cut bytes left
// off. Every field the reader passes over holds something, so that a read
// one byte too long changes what it gets.
struct archive {
  explicit archive(std::vector<member> members_) : members(std::move(members_)) {}
  std::vector<member> members;
  std::string order = "LCE";
  std::string comment;             // the archive's own, after the end record
  std::uint32_t more_central = 0;  // added to the central directory's offset
  std::size_t cut = 0;
  std::string mark = std::string("PK\x01\x02", 4);  // each central entry's

  std::string bytes() const {
    std::string locals, central;
    std::vector<std::uint32_t> offsets;
    for (const member& m : members) {
      offsets.push_back(static_cast<std::uint32_t>(locals.size()));
      const std::uint32_t size =
          m.size ? m.size : static_cast<std::uint32_t>(m.data.size());
      locals += std::string("PK\x03\x04", 4) + le(20, 2) + le(0, 2) + le(m.method, 2) +
                le(0x6B2A, 2) + le(0x5A21, 2) + le(0x12345678, 4) + le(m.data.size(), 4) +
                le(size, 4) + le(m.name.size(), 2) + le(m.local_extra.size(), 2) +
                m.name + m.local_extra + m.data;
    }
    for (std::size_t n = 0; n < members.size(); ++n) {
      const member& m = members[n];
      const std::uint32_t size =
          m.size ? m.size : static_cast<std::uint32_t>(m.data.size());
      central += mark + le(0x031E, 2) + le(20, 2) + le(0, 2) + le(m.method, 2) +
                 le(0x6B2A, 2) + le(0x5A21, 2) + le(0x12345678, 4) +
                 le(m.data.size() + m.more_packed, 4) + le(size, 4) +
                 le(m.name.size(), 2) + le(m.extra.size(), 2) + le(m.comment.size(), 2) +
                 le(1, 2) + le(1, 2) + le(0x81A40000, 4) + le(0, 4) + m.name + m.extra +
                 m.comment;
    }
    const std::size_t end_size = 22 + comment.size();
    std::size_t at = 0, local_at = 0, central_at = 0;
    for (const char part : order) {
      if (part == 'L') local_at = at;
      if (part == 'C') central_at = at;
      at += part == 'L' ? locals.size() : part == 'C' ? central.size() : end_size;
    }
    // The local offsets go in last, now that it is known where L is.
    std::size_t entry = 0;
    for (std::size_t n = 0; n < members.size(); ++n) {
      const std::uint32_t local =
          static_cast<std::uint32_t>(local_at + offsets[n]) + members[n].more_local;
      central.replace(entry + 42, 4, le(local, 4));
      entry += 46 + members[n].name.size() + members[n].extra.size() +
               members[n].comment.size();
    }
    const std::string end = std::string("PK\x05\x06", 4) + le(0, 2) + le(0, 2) +
                            le(members.size(), 2) + le(members.size(), 2) +
                            le(central.size(), 4) +
                            le(static_cast<std::uint32_t>(central_at) + more_central, 4) +
                            le(comment.size(), 2) + comment;
    std::string out;
    for (const char part : order)
      out += part == 'L' ? locals : part == 'C' ? central : end;
    return out.substr(0, out.size() - cut);
  }
};

// Raw deflate in one stored block.
std::string deflate_stored(const std::string& data) {
  const auto n = static_cast<std::uint32_t>(data.size());
  return "\x01" + le(n, 2) + le(~n & 0xFFFF, 2) + data;
}

TEST(TaskParseZip, AMemberIsFoundByItsWholeNameAndUnpacked) {
  const std::string long_name = "xl/" + std::string(296, 'n') + ".xml";  // 300 bytes
  const member first("first.txt", "1111");
  member packed(long_name, deflate_stored("hello hello"), 8);
  packed.size = 11;
  packed.local_extra = std::string(280, 'l');
  packed.extra = std::string(260, 'e');
  packed.comment = std::string(270, 'c');
  const member last("c.xml", "<c/>");
  archive zip({first, packed, last});
  zip.comment = "made by hand";
  const std::string bytes = zip.bytes();
  const struct {
    const char* wanted;
    std::string got;
  } cases[] = {
      {"first.txt", "1111"}, {long_name.c_str(), "hello hello"},
      {"c.xml", "<c/>"},     {"c.xm", ""},
      {"c.xml2", ""},        {"", ""},
      {"d.xml", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wanted);
    EXPECT_EQ(zip_member(bytes, c.wanted), c.got);
  }
}

// Each archive holds one member "a.xml"; what zip_member gives for it.
TEST(TaskParseZip, WhatCannotBeReadIsNothing) {
  const member a("a.xml", "<a/>");
  const auto with = [&](auto change) {
    archive zip({a});
    change(zip);
    return zip;
  };
  const std::uint32_t high = 1u << 24;
  const struct {
    const char* name;
    archive zip;
    std::string got;
  } cases[] = {
      {"as it should be", with([](archive&) {}), "<a/>"},
      {"the end record first", with([](archive& z) { z.order = "LEC"; }), "<a/>"},
      {"the data last, up to the archive's end",
       with([](archive& z) { z.order = "CEL"; }), "<a/>"},
      {"no end record", with([](archive& z) { z.order = "LC"; }), ""},
      {"a comment that holds the end record's mark but its last byte",
       with([](archive& z) { z.comment = std::string("PK\x05!", 4); }), "<a/>"},
      {"the end record one byte short", with([](archive& z) { z.cut = 1; }), ""},
      {"the central directory past the end",
       with([](archive& z) { z.more_central = high; }), ""},
      {"the central directory at no entry", with([](archive& z) { z.more_central = 1; }),
       ""},
      {"the entry one byte short", with([](archive& z) {
         z.order = "LEC";
         z.cut = 46 + 5 - 45;
       }),
       ""},
      {"the entry's name cut by the archive's end to the name wanted",
       with([](archive& z) {
         z.members[0].name = "a.xmlZ";
         z.order = "LEC";
         z.cut = 1;
       }),
       ""},
      {"the local header past the end",
       with([](archive& z) { z.members[0].more_local = high; }), ""},
      {"the data said longer than the archive",
       with([](archive& z) { z.members[0].more_packed = high; }), ""},
      {"the data said one byte longer than there is", with([](archive& z) {
         z.order = "CEL";
         z.members[0].more_packed = 1;
       }),
       ""},
      {"unpacked, as much as a cell of a spreadsheet may ever need",
       with([&](archive& z) { z.members[0].size = high; }), "<a/>"},
      {"unpacked, more than that",
       with([&](archive& z) { z.members[0].size = high + 1; }), ""},
      {"an entry without its mark", with([](archive& z) { z.mark = "PK\x01\x03"; }), ""},
      {"an unknown method, though the data would inflate", with([](archive& z) {
         z.members[0].data = deflate_stored("<a/>");
         z.members[0].method = 12;
         z.members[0].size = 4;
       }),
       ""},
      {"a method of two bytes", with([](archive& z) { z.members[0].method = 256; }), ""},
      {"deflated", with([](archive& z) {
         z.members[0].data = deflate_stored("<a/>");
         z.members[0].method = 8;
         z.members[0].size = 4;
       }),
       "<a/>"},
      {"deflated, its end missing", with([](archive& z) {
         z.members[0].data = deflate_stored("<a/>").substr(0, 8);
         z.members[0].method = 8;
         z.members[0].size = 4;
       }),
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zip_member(c.zip.bytes(), "a.xml"), c.got);
  }
}

// An entry that ends the archive exactly, with the empty name: the reader
// goes up to the archive's last byte and no further.
TEST(TaskParseZip, AnEntryThatEndsTheArchiveIsRead) {
  archive zip({member("", "x")});
  zip.order = "LEC";
  EXPECT_EQ(zip_member(zip.bytes(), ""), "x");
}

}  // namespace
