// News of the machine's IPv4 addresses (one added, removed or changed), from the system's
// notification thread to the service's signals, for as long as the watch lives.
#pragma once

#include <windows.h>

#include "service/service_signals.h"

class AddressChangeWatch {
 public:
  explicit AddressChangeWatch(ServiceSignals& signals);
  ~AddressChangeWatch();
  AddressChangeWatch(const AddressChangeWatch&) = delete;
  AddressChangeWatch& operator=(const AddressChangeWatch&) = delete;

  // NO_ERROR, or why the system would not tell us; the service then keeps its ordinary rhythm.
  DWORD Status() const { return status_; }

 private:
  HANDLE handle_ = nullptr;
  DWORD status_;
};
