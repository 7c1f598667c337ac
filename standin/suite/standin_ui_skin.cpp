// The stand-in colour scheme: two colours and picture files in the skin
// directory (drawn by standin/skin/make_skin.cpp).
#include "standin/suite/standin_ui_part.h"
#include "ui/control.h"

namespace standin {
namespace {

// Answers questions about colours and pictures. Each picture method hands its own fixed file name
// and the suite's settings to one helper, which joins the name to the configured skin directory,
// while the two colours are constants. Nothing here opens a picture or checks that it exists, so a
// caller gets a path and no promise of a file. With no skin directory configured, the answer for a
// picture is the empty string.
std::string skinFile(const Settings& s, const char* name) {
    if (s.skinDir.empty())
        return {};
    std::string dir = s.skinDir;
    // back() needs a non-empty string, which the early return above ensures. A directory given as
    // "skin" or as "skin/" leads to the same "skin/banner.png".
    if (dir.back() != '/')
        dir += '/';
    return dir + name;
}

} // namespace

// The banner picture's gradient ends in this colour too, so the banner row's
// fill continues it.
int StandinSuite::外部接口_界面色_取背景颜色() {
    return static_cast<int>(ui::rgb(222, 235, 247));
}
int StandinSuite::外部接口_界面色_取边框颜色() {
    return static_cast<int>(ui::rgb(120, 160, 205));
}

std::string StandinSuite::外部接口_界面色_取子窗口图片() {
    return skinFile(m_settings, "banner.png");
}
std::string StandinSuite::外部接口_界面色_取工具条图片组() {
    return skinFile(m_settings, "toolbar.png");
}
std::string StandinSuite::外部接口_界面色_取超级按钮图片组() {
    return skinFile(m_settings, "buttons.png");
}
std::string StandinSuite::外部接口_界面色_取树型框小图片图片组() {
    return skinFile(m_settings, "tree.png");
}

// The window buttons need twelve files, three buttons in four states each; a name changed here
// must change in the program that draws them too.
std::string StandinSuite::外部接口_界面色_取最小化正常图片() {
    return skinFile(m_settings, "min_normal.png");
}
std::string StandinSuite::外部接口_界面色_取最小化点燃图片() {
    return skinFile(m_settings, "min_hot.png");
}
std::string StandinSuite::外部接口_界面色_取最小化按下图片() {
    return skinFile(m_settings, "min_pressed.png");
}
std::string StandinSuite::外部接口_界面色_取最小化禁止图片() {
    return skinFile(m_settings, "min_disabled.png");
}
std::string StandinSuite::外部接口_界面色_取最大化正常图片() {
    return skinFile(m_settings, "max_normal.png");
}
std::string StandinSuite::外部接口_界面色_取最大化点燃图片() {
    return skinFile(m_settings, "max_hot.png");
}
std::string StandinSuite::外部接口_界面色_取最大化按下图片() {
    return skinFile(m_settings, "max_pressed.png");
}
std::string StandinSuite::外部接口_界面色_取最大化禁止图片() {
    return skinFile(m_settings, "max_disabled.png");
}
std::string StandinSuite::外部接口_界面色_取恢复正常图片() {
    return skinFile(m_settings, "restore_normal.png");
}
std::string StandinSuite::外部接口_界面色_取恢复点燃图片() {
    return skinFile(m_settings, "restore_hot.png");
}
std::string StandinSuite::外部接口_界面色_取恢复按下图片() {
    return skinFile(m_settings, "restore_pressed.png");
}
std::string StandinSuite::外部接口_界面色_取恢复禁止图片() {
    return skinFile(m_settings, "restore_disabled.png");
}

} // namespace standin
