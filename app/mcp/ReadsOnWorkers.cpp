#include "mcp/ReadsOnWorkers.h"

#include <QObject>
#include <QThreadPool>
#include <stdexcept>

#include "mcp/RpcInvalidParams.h"
#include "state/repository/RepositoryReaders.h"

namespace nolvex {
namespace {

// The threads that run the reads, and the object on the serving thread their answers are posted
// to. The pool goes first and waits for the reads at work, so nothing is posted to a home gone.
struct Workers {
  QObject home;
  QThreadPool pool;
};

// What a reader's answer, refusal or failure becomes, as a tool that waits reports it.
McpToolOutcome outcomeOf(const std::function<QString()>& answer) {
  try {
    return {McpToolOutcome::Kind::reply, answer()};
  } catch (const RpcInvalidParams& refusal) {
    return {McpToolOutcome::Kind::refusal, refusal.message()};
  } catch (const std::exception& error) {
    return {McpToolOutcome::Kind::failure, QString::fromUtf8(error.what())};
  } catch (...) {
    return {McpToolOutcome::Kind::failure, QStringLiteral("unknown failure")};
  }
}

}  // namespace

std::vector<McpTool> answerReadsOnWorkers(std::vector<McpTool> tools,
                                          std::shared_ptr<RepositoryReaders> readers,
                                          std::function<bool()> alone) {
  auto workers = std::make_shared<Workers>();
  // One thread for each twin: a read never waits for a twin another read holds.
  workers->pool.setMaxThreadCount(RepositoryReaders::kMostTwins);
  for (McpTool& tool : tools) {
    if (!tool.readsOnly() || !tool.reader || !tool.handler || tool.waitingHandler) continue;
    tool.waitingHandler = [readers, workers, alone, reader = tool.reader, handler = tool.handler](
                              const Json& args, McpToolFinish finish) {
      std::optional<RepositoryReaders::Lease> lease =
          alone && alone() ? std::nullopt : readers->borrow();
      if (!lease) {
        finish({McpToolOutcome::Kind::reply, handler(args)});
        return;
      }
      auto lent = std::make_shared<RepositoryReaders::Lease>(std::move(*lease));
      QObject* home = &workers->home;
      workers->pool.start([lent, args, reader, finish, home]() mutable {
        McpToolOutcome outcome = outcomeOf([&] {
          QString answer;
          const Status read =
              lent->read([&](TaskRepository& twin) { answer = reader(args, twin); });
          if (!read) throw std::runtime_error(read.error().toStdString());
          return answer;
        });
        // Back on the shelf before the answer travels, for the next call.
        lent.reset();
        QMetaObject::invokeMethod(
            home, [finish = std::move(finish), outcome = std::move(outcome)] { finish(outcome); },
            Qt::QueuedConnection);
      });
    };
  }
  return tools;
}

}  // namespace nolvex
