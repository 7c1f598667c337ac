/*
 * Chooses the suite to hand out: one set by setServices wins, otherwise a default built on first
 * use and kept.
 */
#include "suite/provider.h"

#include <stdexcept>

namespace suite {
namespace {

SuiteServices* g_services = nullptr;
std::unique_ptr<SuiteServices> g_default;
std::function<std::unique_ptr<SuiteServices>()> g_factory;

} // namespace

SuiteServices& services() {
    if (g_services)
        return *g_services;
    if (!g_default && g_factory)
        g_default = g_factory();
    if (!g_default)
        throw std::logic_error("no suite services installed");
    return *g_default;
}

void setServices(SuiteServices* services) {
    // Not owned: the caller keeps it alive while set; null brings the default back.
    g_services = services;
}

void setDefaultFactory(std::function<std::unique_ptr<SuiteServices>()> factory) {
    g_factory = std::move(factory);
}

} // namespace suite
