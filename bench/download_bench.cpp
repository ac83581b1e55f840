// A download must stay linear in its size: 16 MiB may cost at most five times as much as 4 MiB.

#include <benchmark/benchmark.h>

#include <random>

#include "sandbox/machine.h"
#include "tests/support/update_server.h"
#include "update/internet/connection.h"

namespace {

void DownloadMebibytes(benchmark::State& state) {
  static test::UpdateServer& server = sandbox::The<test::UpdateServer>();
  uefi::Bytes image(state.range(0) << 20);
  std::minstd_rand random;
  for (uint8_t& byte : image) byte = static_cast<uint8_t>(random() >> 8);
  server.Offer(9999, test::Zip("NEW.CAP", image));

  const auto connection = *update::Connection::ConnectNetwork(server.card.handle(), {});
  const net::IndexFileEntry file = **connection->FindNewerVersion();
  for (auto _ : state) {
    if (!connection->Download(file)) state.SkipWithError("the download failed");
  }
  state.SetBytesProcessed(state.iterations() * image.size());
}
BENCHMARK(DownloadMebibytes)->Arg(4)->Arg(16)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
