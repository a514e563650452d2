#pragma once

namespace nudgewell {

// Whether the machine has a network connection worth trying: the platform's network
// information where a backend reports it, else any interface that is up and running with
// an address beyond loopback and link-local.
namespace info {
bool systemHasUsableConnection();
bool anyInterfaceConnected();
} // namespace info

} // namespace nudgewell
