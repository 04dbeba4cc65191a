#include "engine/SERVICE/string_table.h"
#include "tests/support/mutation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using KIX::KC_STRING_TABLE;

namespace {

// A small workbook in the shape a spreadsheet program saves: properties and
// styles before the sheet, a column record before the rows, a second sheet
// that is never read. Keys in column 1, texts in column 4.
const char* const kWorkbook = R"(<?xml version="1.0" encoding="UTF-8"?>
<?mso-application progid="Excel.Sheet"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"
          xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
 <DocumentProperties><Author>team</Author></DocumentProperties>
 <Styles><Style ss:ID="Default"/></Styles>
 <Worksheet ss:Name="Strings">
  <Table>
   <Column ss:Width="120"/>
   <Row><Cell><Data ss:Type="String">TITLE</Data></Cell><Cell/><Cell/><Cell><Data ss:Type="String">Flumorama</Data></Cell></Row>
   <Row><Cell><Data>DUP</Data></Cell><Cell/><Cell/><Cell><Data>first</Data></Cell></Row>
   <Row><Cell><Data>DUP</Data></Cell><Cell/><Cell/><Cell><Data>second</Data></Cell></Row>
   <Row><Cell><Data>SHORT</Data></Cell><Cell><Data>only two cells</Data></Cell></Row>
   <Row><Cell ss:Index="2"><Data>INDEXED</Data></Cell><Cell/><Cell/><Cell><Data>shifted</Data></Cell></Row>
   <Row><Cell><Data>UMLAUT</Data></Cell><Cell/><Cell/><Cell><Data>Größe €</Data></Cell></Row>
   <Row><Cell><Data>FORMATTED</Data></Cell><Cell/><Cell/><Cell><ss:Data ss:Type="String"><B>bold</B></ss:Data></Cell></Row>
   <Row><Cell><Data>EMPTY</Data></Cell><Cell/><Cell/><Cell><Data/></Cell></Row>
   <Row><Cell><Data>PERCENT</Data></Cell><Cell/><Cell/><Cell><Data><![CDATA[100% %s %d]]></Data></Cell></Row>
  </Table>
 </Worksheet>
 <Worksheet ss:Name="Other"><Table><Row><Cell><Data>OTHER</Data></Cell></Row></Table></Worksheet>
</Workbook>
)";

pugi::xml_document parse(const char* text)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text));
    return doc;
}

TEST(StringTable, LooksTextsUpByKey)
{
    KC_STRING_TABLE table;
    auto doc = parse(kWorkbook);
    EXPECT_EQ(table.load_xml(doc, 0, 4), 9);
    EXPECT_EQ(table.key_column, 1);
    EXPECT_EQ(table.value_column, 4);
    struct Case
    {
        const char* key;
        const char* value;
    } cases[] = {
        {"TITLE", "Flumorama"},
        {"DUP", "first"},               // the first of two rows wins
        {"SHORT", "Value not loaded"},  // row shorter than the value column
        {"INDEXED", "shifted"},         // ss:Index is not honoured: cells count as they stand
        {"UMLAUT", "Gr\xC3\xB6\xC3\x9F"
                   "e \xE2\x82\xAC"},
        {"FORMATTED", ""},  // only formatted runs, no direct text
        {"EMPTY", ""},
        {"PERCENT", "100% %s %d"},
        {"title", "etwas"},  // keys match byte for byte
        {"OTHER", "etwas"},  // second sheet is not read
        {"", "etwas"},
        {nullptr, "etwas"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(table.get(c.key), c.value) << (c.key ? c.key : "null");
}

TEST(StringTable, WideLookupConvertsFromUtf8)
{
    KC_STRING_TABLE table;
    auto doc = parse(kWorkbook);
    table.load_xml(doc.child("Workbook"), 0, 4);  // the element works as well as the document
    EXPECT_EQ(table.get_w("UMLAUT"), L"Gr\u00F6\u00DFe \u20AC");
    EXPECT_EQ(table.get_w("missing"), L"etwas");
}

TEST(StringTable, ColumnChoices)
{
    auto doc = parse(kWorkbook);
    KC_STRING_TABLE same;
    same.load_xml(doc, 1, 1);
    EXPECT_STREQ(same.get("TITLE"), "TITLE");
    KC_STRING_TABLE defaults;  // 0, 0 means key 1, value 2
    defaults.load_xml(doc, 0, 0);
    EXPECT_EQ(defaults.value_column, 2);
    EXPECT_STREQ(defaults.get("SHORT"), "only two cells");
    EXPECT_STREQ(defaults.get("TITLE"), "");  // an empty cell element has no Data: empty text
}

TEST(StringTable, LoadsAppendAndRowNumbersRestart)
{
    KC_STRING_TABLE table;
    auto doc = parse(kWorkbook);
    auto small = parse(R"(<Workbook><Worksheet><Table>
      <Row><Cell><Data>A</Data></Cell><Cell><Data>a</Data></Cell></Row>
      <Row><Cell><Data>B</Data></Cell><Cell><Data>b</Data></Cell></Row>
      <Row><Cell><Data>DUP</Data></Cell><Cell><Data>third</Data></Cell></Row>
      </Table></Worksheet></Workbook>)");
    EXPECT_EQ(table.load_xml(doc, 0, 4), 9);
    EXPECT_EQ(table.load_xml(small, 0, 2), 12);
    EXPECT_EQ(table.row_count, 12);
    EXPECT_EQ(table.rows[9]->row_number, 1);
    EXPECT_STREQ(table.get_by_row(3), "third");  // the later load's row 3
    EXPECT_STREQ(table.get_by_row(1), "a");
    EXPECT_STREQ(table.get_by_row(4), "Value not loaded");  // only the first load has a row 4
    EXPECT_STREQ(table.get_by_row(0), "etwas");
    EXPECT_STREQ(table.get_by_row(99), "etwas");
    EXPECT_STREQ(table.get("DUP"), "first");

    table.clear();
    EXPECT_TRUE(table.rows.empty());
    EXPECT_EQ(table.row_count, 12);
    EXPECT_STREQ(table.get("A"), "etwas");
}

TEST(StringTable, DamagedOrForeignDocumentsAddNoRows)
{
    const std::string whole = kWorkbook;
    const std::string cut = whole.substr(0, whole.find("UMLAUT"));  // breaks off mid-row
    const char* const bad[] = {
        cut.c_str(),
        "",
        "not xml at all",
        "<Workbook/>",
        "<Workbook><Worksheet/></Workbook>",
        "<Workbook><Worksheet><Table/></Worksheet></Workbook>",
        "<Book><Worksheet><Table><Row><Cell><Data>X</Data></Cell></Row></Table></Worksheet></Book>",
    };
    for (const char* text : bad) {
        KC_STRING_TABLE table;
        table.load_memory(kWorkbook, std::strlen(kWorkbook), 0, 4);
        EXPECT_EQ(table.load_memory(text, std::strlen(text), 0, 4), 9) << text;
        EXPECT_EQ(table.row_count, 9);
        EXPECT_STREQ(table.get("X"), "etwas");
    }
    KC_STRING_TABLE table;
    EXPECT_EQ(table.load_memory(nullptr, 10, 0, 4), 0);
    EXPECT_EQ(table.load_xml(pugi::xml_node(), 0, 4), 0);
}

TEST(StringTable, RowsRunFromTheFirstRowWhateverTheirNames)
{
    // Elements before the first Row are not rows; from it on every element
    // is one and takes a number, a comment node none.
    auto doc = parse(R"(<Workbook><Worksheet><Table>
      <Column ss:Width="80"/>
      <Row><Cell><Data>A</Data></Cell><Cell><Data>a</Data></Cell></Row>
      <!-- a note -->
      <ss:Comment><Cell><Data>C</Data></Cell><Cell><Data>c</Data></Cell></ss:Comment>
      <Row><Cell><Data>B</Data></Cell><Cell><Data>b</Data></Cell></Row>
      <NamedRange ss:Name="Print"/>
      </Table></Worksheet></Workbook>)");
    KC_STRING_TABLE table;
    EXPECT_EQ(table.load_xml(doc, 1, 2), 4);
    EXPECT_STREQ(table.get_by_row(1), "a");
    EXPECT_STREQ(table.get_by_row(2), "c");
    EXPECT_STREQ(table.get("C"), "c");
    EXPECT_STREQ(table.get_by_row(3), "b");
    EXPECT_STREQ(table.get_by_row(4), "Value not loaded");  // a row without cells
}

TEST(StringTable, DamagedSheetsNeverCrashNorInventRows)
{
    for (const kix_test::MUTANT& mutant : kix_test::make_mutants(kWorkbook, 2107u)) {
        KC_STRING_TABLE table;
        int rows = table.load_memory(mutant.bytes.data(), mutant.bytes.size(), 0, 4);
        EXPECT_GE(rows, 0) << mutant.what;
        EXPECT_LE(rows, 9) << mutant.what;
        EXPECT_EQ(rows, table.row_count);
        EXPECT_NE(table.get("TITLE"), nullptr);
        EXPECT_FALSE(table.get_w("UMLAUT").empty());
    }
}

}  // namespace
