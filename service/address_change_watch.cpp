#include "service/address_change_watch.h"

#include <winsock2.h>
#include <ws2ipdef.h>
#include <iphlpapi.h>
#include <netioapi.h>

namespace {

void CALLBACK AddressChanged(void* context, MIB_UNICASTIPADDRESS_ROW*, MIB_NOTIFICATION_TYPE) {
  static_cast<ServiceSignals*>(context)->PostNetworkChange();
}

}  // namespace

AddressChangeWatch::AddressChangeWatch(ServiceSignals& signals)
    : status_(NotifyUnicastIpAddressChange(AF_INET, AddressChanged, &signals, FALSE, &handle_)) {
  if (status_ != NO_ERROR) handle_ = nullptr;
}

AddressChangeWatch::~AddressChangeWatch() {
  // Returns only when no callback runs any more, so the signals may go after us.
  if (handle_) CancelMibChangeNotify2(handle_);
}
