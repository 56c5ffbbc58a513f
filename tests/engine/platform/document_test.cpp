/*
 * Parses small YAML texts into trees of DataNode and checks what callers can get out of them. A
 * parse yields a root node; maps are searched by key, sequences are indexed, and the typed readers
 * turn a scalar into a value or throw. Nodes remember their line and column, and a DataError
 * carries the file name given to the parser, so a fault found while reading a value can still
 * point into the text. That name is a label: ParseDataText opens no file.
 */
#include "engine/platform/document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/platform/temp_home.h"

namespace engine {
namespace {

using Kind = DataNode::Kind;

// Lines and columns count from 1. A list item that is a map takes the place of its first key, here
// after two spaces, a dash and a space: column 5.
TEST(Document, ReadsNodesInFileOrderWithTheirPlaces) {
  const DataNode root = ParseDataText(
      "objects:\n"
      "  - name: Gate\n"
      "    position: [4, 0, 9]\n"
      "    tag: \"12\"\n"
      "    layer: ~\n"
      "    active:\n"
      "    note: null\n"
      "    components:\n"
      "      - Lamp: {litKey: LampLit, zeta: 1, alpha: 2}\n",
      "scenes/gate.yaml");

  ASSERT_EQ(root.kind, Kind::Map);
  const DataNode* objects = root.Find("objects");
  ASSERT_TRUE(objects);
  ASSERT_EQ(objects->items.size(), 1u);
  const DataNode& gate = objects->items[0];
  EXPECT_EQ(gate.line, 2);
  EXPECT_EQ(gate.column, 5);
  EXPECT_EQ(gate.Find("name")->AsString(), "Gate");

  const DataNode& position = *gate.Find("position");
  ASSERT_EQ(position.kind, Kind::Sequence);
  EXPECT_EQ(position.items[2].AsFloat(), 9.0f);
  EXPECT_EQ(position.items[2].line, 3);
  // The 9 is the 22nd character of its line, so elements inside brackets carry places of their own
  // and not that of the list.
  EXPECT_EQ(position.items[2].column, 22);

  // The quotes are remembered because they make the 12 text; the typed readers refuse it as a
  // number.
  EXPECT_TRUE(gate.Find("tag")->quoted);
  EXPECT_EQ(gate.Find("tag")->AsString(), "12");
  // A tilde, nothing at all and the word null all give a null node. A key that is not there gives
  // a null pointer instead, so the two cases can be told apart.
  EXPECT_TRUE(gate.Find("layer")->IsNull());
  EXPECT_TRUE(gate.Find("active")->IsNull());
  EXPECT_TRUE(gate.Find("note")->IsNull());
  EXPECT_EQ(gate.Find("missing"), nullptr);

  const DataNode& lamp = *gate.Find("components")->items[0].Find("Lamp");
  // Entries keep the order of the text, not that of the alphabet: zeta stays before alpha.
  ASSERT_EQ(lamp.entries.size(), 3u);
  EXPECT_EQ(lamp.entries[0].first, "litKey");
  EXPECT_EQ(lamp.entries[1].first, "zeta");
  EXPECT_EQ(lamp.entries[2].first, "alpha");

  EXPECT_TRUE(ParseDataText("", "empty.yaml").IsNull());
  // Quoted, the word null is a string like any other.
  EXPECT_EQ(ParseDataText("'null'", "text.yaml").AsString(), "null");
}

TEST(Document, TypedReadersTakeOnlyTheirOwnKind) {
  const DataNode root = ParseDataText(
      "{f: -2.75, e: 1e3, plus: +4, inf: .inf, i: -12, b: true, B: FALSE,"
      " quoted: \"3\", word: three, frac: 1.5, big: 99999999999, huge: 1e60, nan: .nan, list: [1], none: ~}",
      "values.yaml");
  // Dereferences the result of Find unchecked, so a key used with it must stand in the text above.
  auto at = [&](const char* key) -> const DataNode& { return *root.Find(key); };
  EXPECT_EQ(at("f").AsFloat(), -2.75f);
  EXPECT_EQ(at("e").AsFloat(), 1000.0f);
  EXPECT_EQ(at("plus").AsInt(), 4);
  // A whole number may be read as a float. The other way round, a fraction read as an int is
  // refused below.
  EXPECT_EQ(at("i").AsFloat(), -12.0f);
  // Infinity can be written and read, while .nan is among the refused values below.
  EXPECT_TRUE(std::isinf(at("inf").AsFloat()));
  EXPECT_EQ(at("i").AsInt(), -12);
  EXPECT_TRUE(at("b").AsBool());
  EXPECT_FALSE(at("B").AsBool());

  // A key from the text above, paired with a reader that must refuse it.
  struct Bad {
    const char* key;
    char reader;  // f, i, b, s
  };
  // Two of these fail on size, not on kind: 99999999999 is beyond a 32-bit int's 2147483647, and
  // 1e60 is beyond the largest float, about 3.4e38.
  for (const Bad& bad : {Bad{"quoted", 'f'}, Bad{"quoted", 'i'}, Bad{"word", 'f'}, Bad{"frac", 'i'},
                         Bad{"big", 'i'}, Bad{"huge", 'f'}, Bad{"nan", 'f'}, Bad{"word", 'b'}, Bad{"i", 'b'},
                         Bad{"list", 'f'}, Bad{"list", 's'}, Bad{"none", 's'}}) {
    const DataNode& node = at(bad.key);
    try {
      switch (bad.reader) {
        case 'f':
          node.AsFloat();
          break;
        case 'i':
          node.AsInt();
          break;
        case 'b':
          node.AsBool();
          break;
        case 's':
          node.AsString();
          break;
      }
      // Reached when the reader returned a value instead of throwing.
      ADD_FAILURE() << bad.key << " read as " << bad.reader;
    } catch (const DataError& error) {
      EXPECT_EQ(error.file, "values.yaml");
      EXPECT_EQ(error.line, 1);
      // A search from the end that may match only at position 0 tests whether the message begins
      // with this text.
      EXPECT_EQ(std::string(error.what()).rfind("values.yaml:1: expected ", 0), 0u) << error.what();
    }
  }
}

TEST(Document, FaultsCarryFileAndLine) {
  struct Case {
    const char* text;
    int line;
    const char* says;
  };
  for (const Case& c : {
           Case{"a: 1\nb: [1, 2\nc: 3\n", 3, "not found"},
           Case{"a:\n  b: 1\n   c: 2\n", 3, ""},
           Case{"a: 1\nb:\n  x: 1\n  y: 2\n  x: 3\n", 5, "\"x\" is given twice"},
           Case{"a: 1\nb: &shared 2\n", 2, "anchors"},
           Case{"a: &shared 1\nb: *shared\n", 1, "anchors"},
           Case{"a: 1\nb: !!int 2\n", 2, "tags"},
           Case{"a: 1\n? [1, 2]\n: 3\n", 2, "a key must be a name"},
           Case{"a: 1\n---\nb: 2\n", 2, "one document"},
       }) {
    SCOPED_TRACE(c.text);
    try {
      ParseDataText(c.text, "prefabs/lamp.yaml");
      ADD_FAILURE() << "parsed";
    } catch (const DataError& error) {
      EXPECT_EQ(error.file, "prefabs/lamp.yaml");
      EXPECT_EQ(error.line, c.line);
      const std::string what = error.what();
      EXPECT_EQ(what.rfind("prefabs/lamp.yaml:" + std::to_string(c.line) + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

TEST(Document, ParseDataFileReadsTheFileAndNamesItWhenMissing) {
  engine_test::TempDir dir;
  // The stream is a temporary, so it is flushed and closed by the end of this statement, before
  // the file is read back.
  std::ofstream(dir.path() / "settings.yaml") << "firstScene: Shore\n";
  EXPECT_EQ(ParseDataFile(dir.path() / "settings.yaml", "settings.yaml").Find("firstScene")->AsString(),
            "Shore");

  try {
    ParseDataFile(dir.path() / "absent.yaml", "absent.yaml");
    ADD_FAILURE() << "parsed";
  } catch (const DataError& error) {
    // With no text there is no line to give, so the message goes straight from the file's name to
    // the reason.
    EXPECT_EQ(std::string(error.what()).rfind("absent.yaml: cannot read ", 0), 0u) << error.what();
  }
}

}  // namespace
}  // namespace engine
