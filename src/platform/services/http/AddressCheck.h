#pragma once
// Checks of the server addresses the app (and the site tools making codes for it) are pointed at.
// Each returns why an address is not acceptable, or empty text when it is.

#include <string>

namespace glendrow::platform {

// An https address ending in "/". Plain http is accepted only for a loopback host (the local
// content server of the demo and tests): over http to a remote host anyone on the way could read
// and rewrite the feeds, and with them the QR codes the app accepts.
std::string CheckContentBaseAddress(const std::string& address);
// An http or https address without a trailing "/" (the app appends "/maps?...").
std::string CheckMapServiceAddress(const std::string& address);
// Whether the host of an http(s) address is this machine: localhost, 127.x.x.x or [::1].
bool IsLoopbackHost(const std::string& host);

}  // namespace glendrow::platform
