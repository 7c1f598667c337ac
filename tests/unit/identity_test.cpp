/*
 * Checks the two fixed texts that the plugin hands out, its module information and its interface
 * declaration. crlfLines cuts a text into lines and reports wrong line ends, then the tests check
 * the line count and chosen lines by position. A last test takes both texts to GBK and back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "plugin/build_settings.h"
#include "plugin/identity.h"

namespace {

// Splits a text whose every line ends with CR LF; fails on a bare CR or LF.
std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            // A non-fatal failure: the caller still gets the lines read so far, without the
            // unterminated tail, and its own count check runs on them.
            ADD_FAILURE() << "text does not end with CR LF";
            break;
        }
        std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "bare line break in: " << line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

TEST(IdentityTest, ModuleInformationHasTwelveLinesWithTheBuildsContacts) {
    const auto lines = crlfLines(plugin::moduleInformationText());
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[2], "模块版本：2.0.00.06.1231");
    EXPECT_EQ(lines[5], std::string("邮政编码：") + plugin::build::postalCode);
    EXPECT_EQ(lines[6], std::string("通信地址：") + plugin::build::postalAddress);
    EXPECT_EQ(lines[7], std::string("电话号码：") + plugin::build::telephone);
    EXPECT_EQ(lines[8], std::string("传真号码：") + plugin::build::fax);
    EXPECT_EQ(lines[9], std::string("电子信箱：") + plugin::build::email);
    EXPECT_EQ(lines[10], std::string("主页地址：") + plugin::build::homePage);
    EXPECT_EQ(lines[11], "其它信息：祝您一帆风顺，心想事成！");
}

TEST(IdentityTest, InterfaceDeclarationHasThirtyOneLinesWithEmptyOnesBetween) {
    const auto lines = crlfLines(plugin::interfaceDeclarationText());
    ASSERT_EQ(lines.size(), 31u);
    // The indexes count from 0 and the message from 1.
    for (size_t i : {1u, 6u, 8u, 16u, 18u, 23u, 25u})
        EXPECT_EQ(lines[i], "") << "line " << i + 1;
    EXPECT_EQ(lines[0], ".版本 2");
    EXPECT_EQ(lines[30], ".参数 参数_数值, 整数型");
}

TEST(IdentityTest, BothTextsSurviveTheGbkBoundary) {
    for (const std::string& text : {plugin::moduleInformationText(), plugin::interfaceDeclarationText()}) {
        const std::string gbk = base::utf8ToGbk(text);
        // Converters often write '?' for a character the target lacks. With no '?' in either text
        // both searches give npos.
        EXPECT_EQ(gbk.find('?'), text.find('?'));
        EXPECT_EQ(base::gbkToUtf8(gbk), text);
    }
}

} // namespace
