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

DurableWriter::DurableWriter() = default;

DurableWriter::~DurableWriter() = default;

std::shared_ptr<const PendingWrite> DurableWriter::ReplaceWithWritten(std::string path, std::string filled,
                                                                      std::uint64_t) {
  auto result = std::make_shared<PendingWrite>();
  Files::Replacement replacement{path, {}, filled};
  Files::ReplaceFiles({&replacement, 1});
  if (!replacement.succeeded) {
    result->error_ = std::move(replacement.error);
    result->errorNumber_ = replacement.errorNumber;
    result->done_.store(true, std::memory_order_release);
    return result;
  }
  WebStorage::Sync([result](bool ok) {
    result->succeeded_ = ok;
    if (!ok) result->error_ = "the browser's storage (IndexedDB) refused the write";
    result->done_.store(true, std::memory_order_release);
  });
  return result;
}

void DurableWriter::Flush() {}  // nothing waits: every file was replaced as it came

}  // namespace glendrow::platform
