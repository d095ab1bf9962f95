"""(drawings follow)"""
