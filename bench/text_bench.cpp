// Conversions and statement building run on every statement and every field
// read; these keep an eye on their cost per text.
#include <benchmark/benchmark.h>

#include "base/text.h"
#include "db/statements.h"

namespace {

const std::string kUtf8 = "今天完成了工作日志模块的分页显示、评论列表和内容查看，明天继续测试。O'Neil\\x";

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

} // namespace
