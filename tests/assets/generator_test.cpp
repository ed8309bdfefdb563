// The picture generator draws the same bytes on every run, so builds are
// reproducible and an unchanged build writes nothing.

#include "resource_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
namespace res = klondike::resources;

namespace {

std::string read_all(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PictureGenerator, DrawsTheSameBytesAsTheBuild)
{
    const fs::path out = fs::temp_directory_path() / ("klondike-pictures-" + std::to_string(getpid()));
    fs::remove_all(out);
    const std::string command = std::string("\"") + DRAW_PICTURES_PATH + "\" --out \"" + out.string() +
                                "\" --liberation \"" + LIBERATION_FONT_DIR + "\" --dejavu \"" + DEJAVU_FONT_DIR +
                                "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), out);
        const fs::path built = fs::path(KLONDIKE_RESOURCE_DIR) / relative;
        ASSERT_TRUE(fs::exists(built)) << relative << " is not in the build's resources";
        EXPECT_TRUE(read_all(entry.path()) == read_all(built)) << relative << " differs from the build's copy";
        ++compared;
    }
    // The atlas and its table, and every loose picture with its sidecar.
    int expected = 2;
    for (const auto& p : res::kLoosePictures) expected += p.nineSlice ? 2 : 1;
    EXPECT_EQ(compared, expected);
    fs::remove_all(out);
}

}  // namespace
