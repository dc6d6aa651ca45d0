// Markup text: parsing and measuring a message once when it is made, and typing it into the
// display list frame by frame (headless: no fonts, no device).
#include "framework/text/CStringBase.h"
#include "framework/text/MessageInput.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Each of the 40 sentences holds one %d and one %s, so the text uses 80 arguments, and both
// benchmarks below supply that many.
std::string LongMessage() {
    std::string text = "\\p";
    for (int i = 0; i < 40; ++i)
        text += "%3cThe hero%0c found \\,%d gold in the old \xE5\xAE\x9D\xE7\xAE\xB1 of %s.\\n";
    return text;
}

void BM_ParseAndMeasure(benchmark::State& state) {
    const std::string text = LongMessage();
    String::CStringBase::Args args;
    for (int i = 0; i < 40; ++i) {
        // Number and string are added in turn because %d comes before %s in every sentence.
        args.push_back(String::CStringBase::Arg::FromNumber(1234567 + i));
        args.emplace_back("Player%s\\k");
    }
    for (auto _ : state) {
        String::CStringBase s(text, args, 0, 0, nullptr, nullptr);
        benchmark::DoNotOptimize(s.GetTokens().data());
    }
    // Throughput counts the bytes of the marked-up source text, not of the text after the
    // arguments are filled in.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseAndMeasure);

void BM_TypeWholeText(benchmark::State& state) {
    struct NoKey : String::IMessageInput {
        bool CheckMessageKey(bool) override { return false; }
    } noKey;
    // Declared after noKey, so it is destroyed first and the service never points at a dead
    // object.
    Utility::Service<String::IMessageInput>::Scope input(noKey);
    const std::string text = LongMessage();
    String::CStringBase::Args args(80, String::CStringBase::Arg("x"));
    for (auto _ : state) {
        // Typing uses the message up, so every iteration needs a fresh one; its construction is
        // kept out of the measured time.
        state.PauseTiming();
        String::CStringBase s(text, args, 0, 0, nullptr, nullptr);
        state.ResumeTiming();
        while (s.Update()) {
        }
        benchmark::DoNotOptimize(s.GetDisplay().data());
    }
}
BENCHMARK(BM_TypeWholeText);

} // namespace
