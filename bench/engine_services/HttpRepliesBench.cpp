// What oversized replies cost the game's HTTP client: eight requests at once, each answered with a
// 100 MB body of unannounced length (chunked), against a per-request limit of 1 MiB (what the game's
// XML replies get) and of 64 MiB. Reports the growth of the process's peak memory.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/resource.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"

namespace {

constexpr size_t kReplyBytes = 100u * 1000u * 1000u;

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_OversizedRepliesInFlight(benchmark::State& state) {
    engine::setLogSink([](const engine::LogRecord&) {});
    httplib::Server server;
    const std::string piece(64 * 1024, 'x');
    server.Get("/huge", [&piece](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream",
                                         [&piece, sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
                                             if (sent >= kReplyBytes) {
                                                 sink.done();
                                                 return true;
                                             }
                                             sent += piece.size();
                                             return sink.write(piece.data(), piece.size());
                                         });
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const size_t limit = static_cast<size_t>(state.range(0)) * 1024 * 1024;
    const long before = peakKilobytes();
    for (auto _ : state) {
        engine::Scheduler scheduler;
        engine::HttpClient client(&scheduler);
        int delivered = 0;
        for (int i = 0; i < 8; ++i) {
            auto* request = engine::HttpRequest::create();
            request->retain();
            request->setUrl("http://127.0.0.1:" + std::to_string(port) + "/huge");
            request->setMaxResponseBytes(limit);
            request->setResponseCallback([&](engine::HttpClient*, engine::HttpResponse*) { ++delivered; });
            client.send(request);
            request->release();
        }
        while (delivered < 8) {
            scheduler.update(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    state.counters["peak_growth_MB"] = static_cast<double>(peakKilobytes() - before) / 1024.0;
    server.stop();
    serving.join();
}
// The small limit first: the peak only grows, so the larger one's figure includes nothing of it.
BENCHMARK(BM_OversizedRepliesInFlight)->Arg(1)->Arg(64)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
