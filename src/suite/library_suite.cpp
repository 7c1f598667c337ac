/*
 * Carries out the suite's services by forwarding each call to a function in one of the suite's
 * support libraries, found by name at run time. Every override hands its arguments to one
 * template, which gets the address, turns texts from UTF-8 to GBK on the way in and back on the
 * way out, and passes integers as they are. Libraries and addresses are looked up at first use and
 * remembered, failures included. A call whose function cannot be found does nothing and returns
 * empty text or 0, so callers have to read those values as "no answer".
 */
#include "suite/library_suite.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdio>
#include <map>
#include <type_traits>

#include "base/text.h"

namespace suite {
namespace {

// A library stays loaded for the life of the process: the host loaded the
// suite's libraries before the module, and keeps them after it.
#ifdef _WIN32
std::wstring wide(const std::string& utf8) {
    // The first call only measures. With an explicit byte length no terminator is counted, so n is
    // exactly the length of the text: "abc" gives 3. The second call fills a string of that size,
    // and std::wstring keeps its own terminator behind it.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

void* openLibrary(const std::string& file, std::string& error) {
    const std::wstring name = wide(file);
    // A library the host has already loaded is used without adding a reference to it. Only when
    // there is none is it loaded here, and that reference is never given back.
    HMODULE h = GetModuleHandleW(name.c_str());
    if (!h)
        h = LoadLibraryW(name.c_str());
    if (!h)
        error = "Windows 错误 " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(h);
}

// Export names are compared byte for byte, so the name must arrive in GBK, as the library spells
// it; the UTF-8 spelling of a Chinese name would not match.
void* findFunction(void* library, const char* gbkName) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), gbkName));
}
#else
void* openLibrary(const std::string& file, std::string& error) {
    // RTLD_NOW resolves undefined symbols at once, so a library with unmet dependencies fails
    // here, where it can be reported, and not in the middle of a later call. RTLD_LOCAL keeps its
    // symbols from serving libraries loaded after it.
    void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h)
        error = base::trim(dlerror());
    return h;
}

void* findFunction(void* library, const char* gbkName) {
    return dlsym(library, gbkName);
}
#endif

// A text argument lives in GBK for the length of the call.
struct GbkText {
    std::string bytes;
    // The implicit conversion lets a GbkText stand where the library's function takes a C string.
    // The pointer belongs to `bytes`, and the temporary lives until the full expression holding
    // the call ends, so the library may read the text during the call but must not keep the
    // pointer.
    operator const char*() const { return bytes.c_str(); }
};
inline GbkText toBoundary(const std::string& text) {
    return {base::utf8ToGbk(text)};
}
// Integers, handles among them, cross unchanged. The constraint makes an argument type with no
// boundary form a compile error.
template <class T> T toBoundary(T value) requires std::is_integral_v<T> {
    return value;
}

// The two caches are filled without a lock, so calls on one object must come from one thread at a
// time.
class LibrarySuite : public SuiteServices {
public:
    // After this fallback fileName can be called without a test, as load() does. The report
    // callback may stay empty; tell() handles that case.
    explicit LibrarySuite(LibrarySuiteOptions options) : m_options(std::move(options)) {
        if (!m_options.fileName)
            m_options.fileName = libraryFileName;
    }

    // Here and below, the member named in call<> selects both the library function and its
    // signature. An override that names another member with matching parameters still compiles but
    // runs the wrong function, so a copied line needs its name changed in both places.
    void 外部接口_错误报告(const std::string& errorNo, const std::string& context,
                           const std::string& version) override {
        call<&SuiteServices::外部接口_错误报告>(errorNo, context, version);
    }
    void 外部接口_开始事务(Handle mysql, const std::string& tables) override {
        call<&SuiteServices::外部接口_开始事务>(mysql, tables);
    }
    void 外部接口_回滚事务(Handle mysql, const std::string& tables) override {
        call<&SuiteServices::外部接口_回滚事务>(mysql, tables);
    }
    // Nothing comes back from the library here, so the outermost Transaction::commit judges the
    // outcome from the connection afterwards.
    void 外部接口_保存事务(Handle mysql, const std::string& tables) override {
        call<&SuiteServices::外部接口_保存事务>(mysql, tables);
    }
    void 外部接口_日志报告(Handle mysql, const std::string& employeeNo, const std::string& module,
                           const std::string& code, const std::string& text) override {
        call<&SuiteServices::外部接口_日志报告>(mysql, employeeNo, module, code, text);
    }
    int 外部接口_信息框(Handle mysql, const std::string& messageNo, const std::string& extra) override {
        return call<&SuiteServices::外部接口_信息框>(mysql, messageNo, extra);
    }
    int 外部接口_版本需求检查(Handle mysql, const std::string& requirements) override {
        return call<&SuiteServices::外部接口_版本需求检查>(mysql, requirements);
    }
    std::string 外部接口_取权限(Handle mysql, const std::string& employeeNo, const std::string& menuNo) override {
        return call<&SuiteServices::外部接口_取权限>(mysql, employeeNo, menuNo);
    }
    int 外部接口_是否有某权限(const std::string& permissions, const std::string& code) override {
        return call<&SuiteServices::外部接口_是否有某权限>(permissions, code);
    }
    std::string 外部接口_取登陆用户(Handle mysql, const std::string& employeeNo) override {
        return call<&SuiteServices::外部接口_取登陆用户>(mysql, employeeNo);
    }
    // A missing function gives 0, which runBySuite reads as a failed statement, so a write that
    // never ran is not taken as done.
    int 外部接口_执行语句(Handle mysql, const std::string& statement) override {
        return call<&SuiteServices::外部接口_执行语句>(mysql, statement);
    }
    std::string 外部接口_取mysql错误(Handle mysql) override {
        return call<&SuiteServices::外部接口_取mysql错误>(mysql);
    }
    // queryMultiRow adopts the returned handle only when it is above 0, so the 0 of a missing
    // function becomes an empty record set.
    Handle 外部接口_多项查询(Handle mysql, const std::string& statement) override {
        return call<&SuiteServices::外部接口_多项查询>(mysql, statement);
    }
    // A missing function gives empty text, the same answer as no value found; this class never
    // produces kWrong itself.
    std::string 外部接口_单项查询(Handle mysql, const std::string& statement, const std::string& column) override {
        return call<&SuiteServices::外部接口_单项查询>(mysql, statement, column);
    }
    std::string 外部接口_取主标题(Handle mysql) override { return call<&SuiteServices::外部接口_取主标题>(mysql); }
    std::string 外部接口_取副标题(Handle mysql, const std::string& menuNo) override {
        return call<&SuiteServices::外部接口_取副标题>(mysql, menuNo);
    }
    std::string 外部接口_取服务器时间(Handle mysql) override {
        return call<&SuiteServices::外部接口_取服务器时间>(mysql);
    }
    std::string 外部接口_取默认方案编号(Handle mysql, const std::string& group,
                                        const std::string& employeeNo) override {
        return call<&SuiteServices::外部接口_取默认方案编号>(mysql, group, employeeNo);
    }
    int 外部接口_刷新超表(Handle mysql, Handle list, const std::string& scheme, const std::string& statement,
                          int queryFlag, int page, const std::string& employeeNo) override {
        return call<&SuiteServices::外部接口_刷新超表>(mysql, list, scheme, statement, queryFlag, page, employeeNo);
    }
    // The statement comes before the scheme here, while 外部接口_刷新超表 takes the scheme first. Both are
    // texts, so swapping them would compile.
    int 外部接口_取记录总数(Handle mysql, const std::string& statement, const std::string& scheme) override {
        return call<&SuiteServices::外部接口_取记录总数>(mysql, statement, scheme);
    }
    std::string 外部接口_筛选(Handle mysql, const std::string& group, const std::string& employeeNo,
                              const std::string& statement) override {
        return call<&SuiteServices::外部接口_筛选>(mysql, group, employeeNo, statement);
    }
    // The scheme precedes the list here, the reverse of 外部接口_刷新超表.
    void 外部接口_刷新超表单条(Handle mysql, const std::string& scheme, Handle list, int row,
                               const std::string& employeeNo) override {
        call<&SuiteServices::外部接口_刷新超表单条>(mysql, scheme, list, row, employeeNo);
    }
    void 外部接口_调整窗口_初始化(Handle window, const std::string& splitters, const std::string& panes,
                                  const std::string& buttons) override {
        call<&SuiteServices::外部接口_调整窗口_初始化>(window, splitters, panes, buttons);
    }
    void 外部接口_调整窗口_执行(Handle window, int pane, int action) override {
        call<&SuiteServices::外部接口_调整窗口_执行>(window, pane, action);
    }
    void 外部接口_调整窗口_执行分割条(Handle window, int splitter, int value) override {
        call<&SuiteServices::外部接口_调整窗口_执行分割条>(window, splitter, value);
    }
    std::string 外部接口_取配置(Handle mysql, const std::string& key, const std::string& section) override {
        return call<&SuiteServices::外部接口_取配置>(mysql, key, section);
    }
    void 外部接口_读时间类别到树(Handle mysql, Handle tree, const std::string& table, const std::string& column, int a,
                                 int b, int c, int d) override {
        call<&SuiteServices::外部接口_读时间类别到树>(mysql, tree, table, column, a, b, c, d);
    }
    void 外部接口_读类别到树(Handle mysql, Handle tree, const std::string& classItem, int parent,
                             const std::string& text, int flag) override {
        call<&SuiteServices::外部接口_读类别到树>(mysql, tree, classItem, parent, text, flag);
    }
    std::string 外部接口_取类别编号(Handle mysql, const std::string& table, const std::string& number,
                                    const std::string& classItem) override {
        return call<&SuiteServices::外部接口_取类别编号>(mysql, table, number, classItem);
    }
    // Fourteen of the eighteen arguments are texts, so the compiler cannot notice two that change
    // places. The order must stay the same in the parameter list and in the call.
    void 外部接口_类别设置(Handle mysql, const std::string& classItem, const std::string& title,
                           const std::string& heading, const std::string& numberPrefix, int a,
                           const std::string& deleteCaption, const std::string& deleteConfirmation,
                           const std::string& schemeGroup, int b, const std::string& dataTable,
                           const std::string& dataCategoryColumn, const std::string& dataNumberColumn,
                           const std::string& dependentTable, const std::string& dependentLinkColumn, int c,
                           const std::string& menuNo, const std::string& employeeNo) override {
        call<&SuiteServices::外部接口_类别设置>(mysql, classItem, title, heading, numberPrefix, a, deleteCaption,
                                                deleteConfirmation, schemeGroup, b, dataTable, dataCategoryColumn,
                                                dataNumberColumn, dependentTable, dependentLinkColumn, c, menuNo,
                                                employeeNo);
    }
    // With no arguments the pack is empty and only the result crosses. A missing function gives 0,
    // which a caller cannot tell from a real answer of 0.
    int 外部接口_界面色_取背景颜色() override { return call<&SuiteServices::外部接口_界面色_取背景颜色>(); }
    int 外部接口_界面色_取边框颜色() override { return call<&SuiteServices::外部接口_界面色_取边框颜色>(); }
    std::string 外部接口_界面色_取子窗口图片() override { return call<&SuiteServices::外部接口_界面色_取子窗口图片>(); }
    std::string 外部接口_界面色_取工具条图片组() override {
        return call<&SuiteServices::外部接口_界面色_取工具条图片组>();
    }
    std::string 外部接口_界面色_取超级按钮图片组() override {
        return call<&SuiteServices::外部接口_界面色_取超级按钮图片组>();
    }
    std::string 外部接口_界面色_取树型框小图片图片组() override {
        return call<&SuiteServices::外部接口_界面色_取树型框小图片图片组>();
    }
    std::string 外部接口_界面色_取最小化正常图片() override {
        return call<&SuiteServices::外部接口_界面色_取最小化正常图片>();
    }
    std::string 外部接口_界面色_取最小化点燃图片() override {
        return call<&SuiteServices::外部接口_界面色_取最小化点燃图片>();
    }
    std::string 外部接口_界面色_取最小化按下图片() override {
        return call<&SuiteServices::外部接口_界面色_取最小化按下图片>();
    }
    std::string 外部接口_界面色_取最小化禁止图片() override {
        return call<&SuiteServices::外部接口_界面色_取最小化禁止图片>();
    }
    std::string 外部接口_界面色_取最大化正常图片() override {
        return call<&SuiteServices::外部接口_界面色_取最大化正常图片>();
    }
    std::string 外部接口_界面色_取最大化点燃图片() override {
        return call<&SuiteServices::外部接口_界面色_取最大化点燃图片>();
    }
    std::string 外部接口_界面色_取最大化按下图片() override {
        return call<&SuiteServices::外部接口_界面色_取最大化按下图片>();
    }
    std::string 外部接口_界面色_取最大化禁止图片() override {
        return call<&SuiteServices::外部接口_界面色_取最大化禁止图片>();
    }
    std::string 外部接口_界面色_取恢复正常图片() override {
        return call<&SuiteServices::外部接口_界面色_取恢复正常图片>();
    }
    std::string 外部接口_界面色_取恢复点燃图片() override {
        return call<&SuiteServices::外部接口_界面色_取恢复点燃图片>();
    }
    std::string 外部接口_界面色_取恢复按下图片() override {
        return call<&SuiteServices::外部接口_界面色_取恢复按下图片>();
    }
    std::string 外部接口_界面色_取恢复禁止图片() override {
        return call<&SuiteServices::外部接口_界面色_取恢复禁止图片>();
    }
    // Twelve of these arguments are texts, nine of them in a row from the caption to the key
    // value, so only their position tells the library which is which.
    int 外部接口_数据库操作(Handle mysql, const std::string& caption, const std::string& buttonCaption,
                            const std::string& heading, const std::string& table, const std::string& titleColumn,
                            const std::string& categoryColumn, const std::string& contentColumn,
                            const std::string& keyColumn, const std::string& keyValue, int mode,
                            const std::string& categoryTable, const std::string& classItem,
                            const std::string& employeeNo, Handle parentWindow) override {
        return call<&SuiteServices::外部接口_数据库操作>(mysql, caption, buttonCaption, heading, table, titleColumn,
                                                         categoryColumn, contentColumn, keyColumn, keyValue, mode,
                                                         categoryTable, classItem, employeeNo, parentWindow);
    }
    void 外部接口_关于(Handle mysql, const std::string& caption, const std::string& version) override {
        call<&SuiteServices::外部接口_关于>(mysql, caption, version);
    }
    void 外部接口_帮助(Handle mysql, const std::string& moduleCode) override {
        call<&SuiteServices::外部接口_帮助>(mysql, moduleCode);
    }

private:
    // Two fields are needed because a null handle alone could mean either "not tried yet" or
    // "tried and failed".
    struct Loaded {
        bool tried = false;
        void* handle = nullptr;
    };

    // Turns one interface member into a library call: the member picks the table entry to resolve,
    // and BoundarySignature derives the result and pointer types from its declaration. The three
    // branches are chosen at compile time because a void call has no value to return and a text
    // result needs converting.
    template <auto Function, class... Args>
    typename BoundarySignature<decltype(Function)>::Result call(const Args&... args) {
        using Signature = BoundarySignature<decltype(Function)>;
        using Result = typename Signature::Result;
        // The cast is unchecked. Nothing compares the derived signature with the library's real
        // one, so changing a declaration in SuiteServices changes how the library is called.
        auto f = reinterpret_cast<typename Signature::Pointer>(resolve(entryOf<Function>));
        if constexpr (std::is_void_v<Result>) {
            if (f)
                f(toBoundary(args)...);
        } else if constexpr (std::is_same_v<Result, std::string>) {
            // The converted arguments live until this whole expression ends, so the result is
            // turned into UTF-8 while they still exist, even if the library returns a pointer into
            // one of them.
            return f ? base::gbkToUtf8(base::fromC(f(toBoundary(args)...))) : std::string();
        } else {
            return f ? static_cast<Result>(f(toBoundary(args)...)) : Result{};
        }
    }

    // Returns the address for an entry, or null when its library or function is missing. Null is
    // stored too, so a missing function is searched for and reported on its first call and
    // afterwards found in the map as null.
    void* resolve(const FunctionEntry& entry) {
        if (auto it = m_functions.find(entry.gbkName); it != m_functions.end())
            return it->second;
        void* address = nullptr;
        if (void* library = load(entry.library)) {
            address = findFunction(library, entry.gbkName);
            if (!address)
                tell(std::string("支持库 ") + libraryName(entry.library) + " 中找不到函数 " + entry.name + "。");
        }
        // A library that could not be loaded has been reported already.
        m_functions[entry.gbkName] = address;
        return address;
    }

    // Loads a library at most once. If two functions of an absent library are called, the first
    // call tries the file and reports it; the second finds `tried` set, gets null and reports
    // nothing. The enum value is the array index, so it must stay below kLibraryCount.
    void* load(Library library) {
        Loaded& l = m_libraries[static_cast<int>(library)];
        if (!l.tried) {
            // Set before the attempt, so a call that comes in while the report callback runs does
            // not load and report again.
            l.tried = true;
            std::string error;
            const std::string file = m_options.fileName(library);
            l.handle = openLibrary(file, error);
            if (!l.handle)
                tell(std::string("找不到支持库 ") + libraryName(library) + "（" + file +
                     (error.empty() ? "" : "：" + error) + "），它的功能无法使用。");
        }
        return l.handle;
    }

    void tell(const std::string& text) {
        if (m_options.report)
            m_options.report(text);
        else
            std::fprintf(stderr, "%s\n", text.c_str());
    }

    LibrarySuiteOptions m_options;
    Loaded m_libraries[kLibraryCount];
    // Keyed by the address of the name, not by its characters, so a hit depends on an entry giving
    // the same pointer each time. Equal text at another address would only be looked up anew.
    std::map<const char*, void*> m_functions;
};

} // namespace

// No library is touched here; a missing one shows up at the first call that needs it.
std::unique_ptr<SuiteServices> makeLibrarySuite(LibrarySuiteOptions options) {
    return std::make_unique<LibrarySuite>(std::move(options));
}

} // namespace suite
