// Conversions and statement building run on every statement and every field
// read; these keep an eye on their cost per text and their throughput on a
// large one (MB/s, to set beside iconv's own command on the same bytes).
//
//   worklog_bench [--write-sample=FILE] [benchmark options]
// --write-sample writes the large UTF-8 text the throughput figures use.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>

#include "base/text.h"
#include "db/statements.h"

namespace {

const std::string kUtf8 = "今天完成了工作日志模块的分页显示、评论列表和内容查看，明天继续测试。O'Neil\\x";

// About 1 MiB of log-like text: Chinese with some ASCII, quotes and backslashes.
const std::string& largeSample() {
    static const std::string text = [] {
        std::string s;
        while (s.size() < (1u << 20))
            s += kUtf8 + "\n";
        return s;
    }();
    return text;
}

void BM_Utf8ToGbk(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(base::utf8ToGbk(kUtf8));
}
BENCHMARK(BM_Utf8ToGbk);

void BM_GbkToUtf8(benchmark::State& state) {
    const std::string gbk = base::utf8ToGbk(kUtf8);
    for (auto _ : state)
        benchmark::DoNotOptimize(base::gbkToUtf8(gbk));
}
BENCHMARK(BM_GbkToUtf8);

void BM_EscapeSqlText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(db::EscapeSqlText(kUtf8));
}
BENCHMARK(BM_EscapeSqlText);

void BM_OrList(benchmark::State& state) {
    std::vector<std::string> numbers;
    for (int i = 0; i < state.range(0); ++i)
        numbers.push_back("rzlb-E001_" + std::to_string(i));
    for (auto _ : state)
        benchmark::DoNotOptimize(db::orList("日志类型", numbers));
}
BENCHMARK(BM_OrList)->Arg(3)->Arg(100);

// Throughput, bytes of the input per second.
void BM_Utf8ToGbkLarge(benchmark::State& state) {
    const std::string& text = largeSample();
    for (auto _ : state)
        benchmark::DoNotOptimize(base::utf8ToGbk(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Utf8ToGbkLarge);

void BM_GbkToUtf8Large(benchmark::State& state) {
    const std::string gbk = base::utf8ToGbk(largeSample());
    for (auto _ : state)
        benchmark::DoNotOptimize(base::gbkToUtf8(gbk));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(gbk.size()));
}
BENCHMARK(BM_GbkToUtf8Large);

void BM_EscapeSqlTextLarge(benchmark::State& state) {
    const std::string& text = largeSample();
    for (auto _ : state)
        benchmark::DoNotOptimize(db::EscapeSqlText(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_EscapeSqlTextLarge);

} // namespace

int main(int argc, char** argv) {
    constexpr const char* kWrite = "--write-sample=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kWrite, std::strlen(kWrite)) == 0) {
            std::ofstream out(argv[i] + std::strlen(kWrite), std::ios::binary);
            out << largeSample();
            return out ? 0 : 1;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
