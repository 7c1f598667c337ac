/*
 * Keeps a borrowed pointer to a replacement preview service; null selects the platform's own.
 */
#include "print/preview_service.h"

namespace print {
namespace {

PreviewService* g_service = nullptr;

} // namespace

PreviewService& previewService() {
    return g_service ? *g_service : platformPreviewService();
}

void setPreviewService(PreviewService* service) {
    g_service = service;
}

} // namespace print
