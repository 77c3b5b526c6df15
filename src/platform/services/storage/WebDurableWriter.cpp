// DurableWriter in the browser: the page has one thread, so the file is replaced at once (in the
// page's memory, through the same Files::ReplaceFiles) and the write is done only once the
// IndexedDB sync that follows has completed (WebStorage). Writes made while a sync runs share
// the next one, so the batching happens there.
#include <emscripten.h>

#include <utility>

#include "platform/services/storage/DurableWriter.h"
#include "platform/services/storage/Files.h"
#include "platform/services/storage/WebStorage.h"

namespace glendrow::platform {
namespace {

std::shared_ptr<const PendingWrite> Placed(Files::Replacement replacement) {
  Files::ReplaceFiles({&replacement, 1});
  auto result = std::make_shared<PendingWrite>();
  if (!replacement.succeeded) {
    DurableWriter::Complete(*result, false, std::move(replacement.error), replacement.errorNumber);
    return result;
  }
  WebStorage::Sync([result](bool ok) {
    DurableWriter::Complete(*result, ok, ok ? "" : "the browser's storage (IndexedDB) refused the write");
  });
  return result;
}

}  // namespace

DurableWriter::DurableWriter() = default;

DurableWriter::~DurableWriter() = default;

std::shared_ptr<const PendingWrite> DurableWriter::ReplaceWithWritten(std::string path, std::string filled,
                                                                      std::uint64_t) {
  return Placed(Files::Replacement{path, {}, filled});
}

std::shared_ptr<const PendingWrite> DurableWriter::ReplaceLatest(std::string path, std::string data) {
  return Placed(Files::Replacement{path, data});
}

std::shared_ptr<const PendingWrite> DurableWriter::ReplaceLatest(std::string path,
                                                                 std::function<std::string()> make,
                                                                 std::uint64_t) {
  return ReplaceLatest(std::move(path), make());  // the page has no other thread to make it on
}

void DurableWriter::Flush() {}  // nothing waits: every file was replaced as it came

bool DurableWriter::Settle(const PendingWrite& write) {
  return !write.isDone() || write.succeeded();
}

}  // namespace glendrow::platform
