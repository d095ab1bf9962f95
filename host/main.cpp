// Placeholder until the backend lands: the host binary exists so the build is whole.
int main() { return 0; }
