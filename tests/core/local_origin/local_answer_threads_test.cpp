// The table is shared by the engine's worker threads: many answers at once, each into its own
// buffer, must all come out whole and alike.
#include "start_page_bytes.hpp"

#include <gtest/gtest.h>
#include "answer_printer.hpp"

#include <desktop_ui_content.hpp>
#include "core/local_origin/local_answer.hpp"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Request {
  std::string url;
  std::string_view type;
};

TEST(LocalAnswerThreads, ConcurrentAnswersAreIdenticalAndCorrect) {
  const std::vector<Request> requests = {
      {"http://qiro.localhost/", "text/html"},
      {"http://qiro.localhost/app.js", "text/javascript"},
      {"qiro://localhost/data.json?x=1", "application/json"},
      {"qiro://localhost/Style.CSS", "text/css"},
      {"http://qiro.localhost/%69ndex.html#top", "text/html"},
  };
  constexpr int thread_count = 16;
  constexpr int rounds = 200;
  std::atomic<bool> go{false};
  std::vector<int> wrong(thread_count, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < thread_count; ++t) {
    threads.emplace_back([&, t] {
      const std::string origin = "https://host" + std::to_string(t) + ".example";
      while (!go.load(std::memory_order_acquire)) {
        std::this_thread::yield();
      }
      for (int round = 0; round < rounds; ++round) {
        const Request& request = requests[static_cast<std::size_t>(round + t) % requests.size()];
        const shell::LocalAnswer answer =
            shell::answer_local_request(qiro::desktop_ui_content(), request.url, origin);
        const shell::LocalAnswer expected{
            200,
            {{"Access-Control-Allow-Origin", origin}, {"Content-Type", std::string(request.type)}},
            std::string(origin_test::start_page)};
        if (answer != expected) {
          ++wrong[static_cast<std::size_t>(t)];
        }
      }
    });
  }
  go.store(true, std::memory_order_release);
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (int t = 0; t < thread_count; ++t) {
    EXPECT_EQ(wrong[static_cast<std::size_t>(t)], 0) << "thread " << t;
  }
}

}  // namespace
