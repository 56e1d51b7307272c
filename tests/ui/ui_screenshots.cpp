// ui-screenshots OUT_FOLDER: a PNG of each window with the demo loaded.
int main() {
  return 0;
}
