/*
 * Produces the two texts the module gives out about itself: a sheet of labelled details and a
 * declaration of four callable routines with their parameters. Both are built afresh on each call
 * by joinLines and hold no state; the exports then pass them to keepResult, which turns them into
 * GBK and keeps them for the host.
 */
#include "plugin/identity.h"

#include <initializer_list>
#include <string_view>

#include "plugin/build_settings.h"

namespace plugin {
namespace {

// Ends each line with CR LF, the last one included, so an empty entry becomes a blank line: {"a",
// ""} gives "a\r\n\r\n".
std::string joinLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace

std::string moduleInformationText() {
    // joinLines receives only views, so these strings own the joined text and must live until it
    // returns.
    const std::string version = std::string("模块版本：") + kInformationVersion;
    const std::string postalCode = std::string("邮政编码：") + build::postalCode;
    const std::string postalAddress = std::string("通信地址：") + build::postalAddress;
    const std::string telephone = std::string("电话号码：") + build::telephone;
    const std::string fax = std::string("传真号码：") + build::fax;
    const std::string email = std::string("电子信箱：") + build::email;
    const std::string homePage = std::string("主页地址：") + build::homePage;
    return joinLines({
        "模块编号：005",
        "模块名称：工作日志",
        version,
        "发布日期：2006-12-31",
        "作者姓名：Corvanis软件公司",
        postalCode,
        postalAddress,
        telephone,
        fax,
        email,
        homePage,
        "其它信息：祝您一帆风顺，心想事成！",
    });
}

// Names, order and types of the parameters repeat the signatures in exports.cpp, so a change there
// must be made here too. 整数型 covers both intptr_t and int32_t, and 文本型 is const char*.
std::string interfaceDeclarationText() {
    return joinLines({
        ".版本 2",
        "",
        ".子程序 外部接口_工作日志, , 公开, 错误号：002",
        ".参数 参数_MySql句柄, 整数型",
        ".参数 参数_员工编号, 文本型",
        ".参数 参_菜单编号, 文本型",
        "",
        ".版本 2",
        "",
        ".子程序 外部接口_调用dll, 文本型, 公开",
        ".参数 参数_句柄, 整数型",
        ".参数 参数_员工编号, 文本型",
        ".参数 参数_菜单编号, 文本型",
        ".参数 参数_标志, 文本型",
        ".参数 参数_附加参数, 整数型",
        ".参数 参数_数组个数, 整数型",
        "",
        ".版本 2",
        "",
        ".子程序 外部接口_最新刷新_工作日志, , 公开",
        ".参数 参_MY句柄, 整数型",
        ".参数 参_员工编号, 文本型",
        ".参数 参_超句柄, 整数型",
        "",
        ".版本 2",
        "",
        ".子程序 外部接口_最新_日志, , 公开, 错误号：004",
        ".参数 参数_MySql句柄, 整数型",
        ".参数 参数_员工编号, 文本型, , 员工的编号",
        ".参数 参数_菜单编号, 文本型",
        ".参数 参数_数值, 整数型",
    });
}

} // namespace plugin
