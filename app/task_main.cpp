// Placeholder until the exercise generator exists.
int main() { return 0; }
