// Damaged copies of the game's string table: seeded truncations, byte flips
// and extreme numbers of the generated strings.xml, each read by the
// framework's loader into the game's table. A file that does not parse, or
// holds no string row, is refused and adds nothing; one that is read holds
// no more rows than the good file, and every text converts for the screen.
#include "tests/engine/platform/files_test_fixture.h"

#include "engine/SERVICE/repository.h"
#include "engine/SERVICE/string_table.h"
#include "framework/strings.h"
#include "support/mutation.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace {

class StringsMutationTest : public kix_test::DataRootTest
{
protected:
    void TearDown() override
    {
        KIX_GF::fGetStrings()->clear();
        DataRootTest::TearDown();
    }
    KIX::KC_REPOSITORY repo;
};

TEST_F(StringsMutationTest, DamagedTablesAreRefusedOrReadRowByRow)
{
    const std::string good = kix_test::read_text_file(FLUMO_RESOURCES_DIR "/xml/strings.xml");
    ASSERT_FALSE(good.empty());
    KIX::KC_STRING_TABLE* table = KIX_GF::fGetStrings();
    const std::vector<kix_test::MUTANT> mutants = kix_test::make_mutants(good, 4242u, {30, 30, 40});
    for (size_t i = 0; i < mutants.size(); ++i)
        put("xml/strings_" + std::to_string(i) + ".xml", mutants[i].bytes);
    put("xml/rowless.xml", "<Workbook><Worksheet><Table><Column/></Table></Worksheet></Workbook>");
    ASSERT_EQ(repo.add_pack("xml", nullptr), KIX::PACK_ADDED);
    KIX::g_repository = &repo;

    table->clear();
    EXPECT_FALSE(KIX_GF::strings_load("xml rowless.xml")) << "a workbook without rows is no string table";
    EXPECT_TRUE(table->rows.empty());

    const int good_rows = KIX::KC_STRING_TABLE().load_memory(good.data(), good.size(), 0, 4);
    ASSERT_GT(good_rows, 100);

    int refused = 0;
    int read = 0;
    for (size_t i = 0; i < mutants.size(); ++i) {
        SCOPED_TRACE(mutants[i].what);
        table->clear();
        pugi::xml_document check;
        const bool parses = check.load_buffer(mutants[i].bytes.data(), mutants[i].bytes.size());
        const bool loaded = KIX_GF::strings_load(("xml strings_" + std::to_string(i) + ".xml").c_str());
        if (!loaded) {
            ++refused;
            EXPECT_TRUE(table->rows.empty()) << "a refused table added rows";
            continue;
        }
        ++read;
        EXPECT_TRUE(parses);
        EXPECT_GT(table->rows.size(), 0u);
        EXPECT_LE(table->rows.size(), static_cast<size_t>(good_rows));
        // Damaged bytes in a text still convert for the screen.
        for (const auto& row : table->rows)
            table->get_w(row->key.c_str());
    }
    EXPECT_GT(refused, 20);
    EXPECT_GT(read, 20);
}

}  // namespace
