// COM for the calling thread, as a single-threaded apartment, for as long as the object
// lives; the shell's functions need one on the thread that calls them.
//
//   const ComApartment apartment;
//   if (apartment.Entered()) ...  // COM calls on this thread
#pragma once

#include <objbase.h>

class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  // Every successful initialisation, including the "already initialised" one, is paired.
  ~ComApartment() {
    if (Entered()) CoUninitialize();
  }
  // False when the thread already belongs to a multi-threaded apartment, or COM failed.
  bool Entered() const { return SUCCEEDED(result_); }

 private:
  HRESULT result_;
};
