#pragma once
// The names under which the operating system files the planner's folders and settings.

namespace nolvex {

// Organisation "Nolvex", application "Nolvex Pro": the application-support folder then ends in
// "Nolvex Pro", with the Lite edition's "Nolvex Lite" beside it.
void configureApplicationIdentity();

}  // namespace nolvex
