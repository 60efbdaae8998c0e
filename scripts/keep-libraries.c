/* For the real-window sanitizer check: dlclose() that keeps every library loaded. SDL loads
   parts of X11 and D-Bus at run time and unloads them at quit; what their globals still
   pointed to would then look leaked to LeakSanitizer, with stacks into unmapped code. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
